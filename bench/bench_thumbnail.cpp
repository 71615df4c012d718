// Measures a 256-pixel thumbnail of the largest real document of the tests, as a whole process
// from start to exit, against the shell pipeline a person would write instead (exiftool takes
// the page preview out, ImageMagick's convert scales it), fastest of several runs each, taken in
// turns; prints the figure with PASS or FAIL against its target.

#include "bench_support.h"
#include "document_builder.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace paginox::bench;

using paginox::testing::TemporaryDirectory;
namespace fs = std::filesystem;

constexpr int repetitions = 9;
constexpr double target = 0.25;

fs::path largestDocument() {
    fs::path largest;
    for (const fs::directory_entry& entry : fs::directory_iterator(PAGINOX_REAL_DOCUMENTS))
        if (entry.path().extension() == ".indd" &&
            (largest.empty() || entry.file_size() > fs::file_size(largest)))
            largest = entry.path();
    if (largest.empty())
        throw std::runtime_error("no documents in " PAGINOX_REAL_DOCUMENTS);
    return largest;
}

// ImageMagick's own convert, not a wrapper of the same name earlier on the PATH.
std::string convertProgram() {
    return fs::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
}

} // namespace

int main() {
    try {
        TemporaryDirectory dir;
        const fs::path document = largestDocument();
        const fs::path ours = dir.path() / "thumbnail.png", theirs = dir.path() / "pipeline.png";
        std::cout << "Paginox Desk thumbnail benchmark, " << document.filename().string() << " ("
                  << fs::file_size(document) << " bytes)" << std::endl;
        const std::vector<std::string> thumbnail = {PAGINOX_DESK_EXECUTABLE, "--thumbnail", "256",
                                                    document.string(), ours.string()};
        const std::vector<std::string> pipeline = {
            "sh",
            "-c",
            "exiftool -b -PageImage \"$1\" | " + convertProgram() + " - -resize 256x256 \"$2\"",
            "sh",
            document.string(),
            theirs.string()};
        // Also brings the document and the programs into the page cache.
        if (run(thumbnail) != 0 || !fs::exists(ours))
            throw std::runtime_error("paginox-desk --thumbnail failed");
        if (run(pipeline) != 0 || !fs::exists(theirs))
            throw std::runtime_error("exiftool | convert failed");

        double thumbnailTime = 1e9, pipelineTime = 1e9;
        for (int i = 0; i < repetitions; ++i) {
            thumbnailTime = std::min(thumbnailTime, secondsOf([&] { run(thumbnail); }));
            pipelineTime = std::min(pipelineTime, secondsOf([&] { run(pipeline); }));
        }
        const double ratio = thumbnailTime / pipelineTime;
        const bool pass = report(format("thumbnail of 256 px, whole process: %.1f ms, exiftool | "
                                        "convert %.1f ms, ratio %.3f",
                                        thumbnailTime * 1e3, pipelineTime * 1e3, ratio) +
                                     format(" (target at most %.2f)", target),
                                 ratio <= target);
        return pass ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "thumbnail benchmark: " << error.what() << std::endl;
        return 1;
    }
}
