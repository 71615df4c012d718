// Measures --json --details over 1,000 documents (the four real ones of the tests, copied)
// against --json and against exiftool's XMP over the same folder, fastest of several runs each,
// taken in turns, and the bytes --json --details reads from each real document, counted by
// strace; prints each figure with PASS or FAIL against its target.

#include "bench_support.h"
#include "document_builder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace paginox::bench;

using paginox::testing::TemporaryDirectory;
namespace fs = std::filesystem;

constexpr int documentCount = 1000;
constexpr int repetitions = 3;

// The bytes --json --details reads from document: strace follows every call that reads it.
std::uint64_t bytesReadWithDetails(const fs::path& document, const fs::path& log) {
    // With -f the reads of the program's threads and child processes count too, and -P keeps only
    // calls that touch the document, so loading libraries adds nothing. The log goes to a file of
    // its own through -o, apart from the JSON on standard output.
    const std::vector<std::string> traced = {"strace",
                                             "-f",
                                             "-qq",
                                             "-P",
                                             document.string(),
                                             "-e",
                                             "trace=read,pread64,readv,preadv",
                                             "-o",
                                             log.string(),
                                             PAGINOX_DESK_EXECUTABLE,
                                             "--json",
                                             "--details",
                                             document.string()};
    // strace exits with the status of the program it ran, so this stops on a failed inspection as
    // well as on strace failing to start it.
    if (run(traced) != 0)
        throw std::runtime_error("strace of --json --details failed");
    // strace empties its -o file on each run, so the same log path can serve one document after
    // another without adding up their counts.
    std::ifstream calls(log);
    // Matches the result at the end of a call's line: one ending in "= 65536" adds 65536. A failed
    // call ends in "= -1" and an error name, so it adds nothing. A call that strace splits between
    // threads shows its result only on the resumed line and is counted once.
    const std::regex returnedCount(R"(= (\d+)$)");
    std::uint64_t total = 0;
    std::smatch match;
    for (std::string line; std::getline(calls, line);)
        if (std::regex_search(line, match, returnedCount))
            total += std::stoull(match[1]);
    // Bytes read twice count twice, so the total can exceed the document's size.
    return total;
}

} // namespace

int main() {
    try {
        TemporaryDirectory dir;
        const fs::path folder = dir.path() / "received";
        std::cout << "Paginox Desk details benchmark, 1,000 real documents in " << folder.string()
                  << std::endl;
        const std::vector<fs::path> originals = documentsIn(PAGINOX_REAL_DOCUMENTS);
        copyInTurns(originals, documentCount, folder);
        const std::vector<std::string> json = {PAGINOX_DESK_EXECUTABLE, "--json", folder.string()};
        const std::vector<std::string> details = {PAGINOX_DESK_EXECUTABLE, "--json", "--details",
                                                  folder.string()};
        // Limited to the XMP tags and written as JSON, to keep the comparison close to what
        // --details is measured for.
        const std::vector<std::string> exiftool = {"exiftool", "-q", "-j", "-XMP:all",
                                                   folder.string()};
        // Also brings the files into the page cache.
        if (run(json) != 0 || run(details) != 0 || run(exiftool) != 0)
            throw std::runtime_error("a --json, --json --details or exiftool call failed");

        // Start values far above a real run, so the first repetition replaces them.
        double jsonTime = 1e9, detailsTime = 1e9, exiftoolTime = 1e9;
        for (int i = 0; i < repetitions; ++i) {
            jsonTime = std::min(jsonTime, secondsOf([&] { run(json); }));
            detailsTime = std::min(detailsTime, secondsOf([&] { run(details); }));
            exiftoolTime = std::min(exiftoolTime, secondsOf([&] { run(exiftool); }));
        }
        bool pass = true;
        for (const fs::path& document : originals) {
            const double size = double(fs::file_size(document));
            // Traced only after the timings, so strace's slowdown does not enter them, and on the
            // originals, since the copies would only repeat their figures.
            const double bytes = double(bytesReadWithDetails(document, dir.path() / "reads.log"));
            // report stands left of && so that each figure is printed even after an earlier one
            // failed. For a document of 1,000,000 bytes, up to 1,250,000 bytes read pass.
            pass = report(format("%.0f bytes read by --json --details from a document of %.0f "
                                 "bytes, ratio %.3f (target at most 1.25)",
                                 bytes, size, bytes / size) +
                              " (" + document.filename().string() + ")",
                          bytes <= 1.25 * size) &&
                   pass;
        }
        pass = report(format("--json --details: %.3f s, --json %.3f s, ratio %.2f "
                             "(target at most 2.0)",
                             detailsTime, jsonTime, detailsTime / jsonTime),
                      detailsTime <= 2.0 * jsonTime) &&
               pass;
        // With exiftool at 20 s, --details passes at 2 s or less.
        pass = report(format("--json --details: %.3f s, exiftool -j -XMP:all %.3f s, ratio %.3f "
                             "(target at most 0.1)",
                             detailsTime, exiftoolTime, detailsTime / exiftoolTime),
                      detailsTime <= 0.1 * exiftoolTime) &&
               pass;
        // Exit status 0 means every target was met and 1 that at least one was missed; 2, below,
        // means that the measuring itself broke off.
        return pass ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "benchmark failed: " << e.what() << std::endl;
        return 2;
    }
}
