// Measures the command line on a folder of 250 IDML packages (the real ones of the tests,
// copied): --json against exiftool -j -fast, and --json --details against exiftool -j -XMP:all
// over the same folder, fastest of several runs each, taken in turns; prints each figure with
// PASS or FAIL against its target.

#include "bench_support.h"
#include "document_builder.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace paginox::bench;

using paginox::testing::TemporaryDirectory;
namespace fs = std::filesystem;

constexpr int packageCount = 250;
// The fastest run is kept because other work on the machine can only add time to a run, so the
// lowest figure is the least disturbed.
constexpr int repetitions = 3;

// One pair of commands to time against each other. Both lists start with the program's name, and
// target is the largest share of their time that ours may take: 0.1 asks for a tenth.
struct Comparison {
    const char* what;
    std::vector<std::string> ours;
    std::vector<std::string> theirs;
    double target;
};

} // namespace

int main() {
    try {
        TemporaryDirectory dir;
        const fs::path folder = dir.path() / "job";
        fs::create_directories(folder);
        std::vector<fs::path> packages;
        for (const fs::directory_entry& entry : fs::directory_iterator(PAGINOX_REAL_INTERCHANGE))
            if (entry.path().extension() == ".idml")
                packages.push_back(entry.path());
        // The copy loop takes an index modulo the number of packages, so an empty list has to end
        // here.
        if (packages.empty())
            throw std::runtime_error("no IDML packages in " PAGINOX_REAL_INTERCHANGE);
        // Directory iteration has no defined order; sorting gives each copy the same original from
        // one run of the benchmark to the next.
        std::sort(packages.begin(), packages.end());
        for (int i = 0; i < packageCount; ++i) {
            // Goes round the originals: with three packages, copies 0, 1, 2 and 3 come from
            // packages 0, 1, 2 and 0.
            const fs::path& original = packages[std::size_t(i) % packages.size()];
            // The number keeps the names of repeated originals apart, as copy_file fails on an
            // existing target.
            fs::copy_file(original, folder / ("export " + std::to_string(1000 + i) + " " +
                                              original.filename().string()));
        }
        std::cout << "Paginox Desk interchange benchmark, " << packageCount << " IDML packages in "
                  << folder.string() << std::endl;
        const std::string path = folder.string();
        const Comparison comparisons[] = {
            {"--json",
             {PAGINOX_DESK_EXECUTABLE, "--json", path},
             {"exiftool", "-q", "-j", "-fast", path},
             0.1},
            {"--json --details",
             {PAGINOX_DESK_EXECUTABLE, "--json", "--details", path},
             {"exiftool", "-q", "-j", "-XMP:all", path},
             0.25},
        };
        bool pass = true;
        for (const Comparison& comparison : comparisons) {
            // Also brings the files into the page cache.
            if (run(comparison.ours) != 0 || run(comparison.theirs) != 0)
                throw std::runtime_error(std::string("a run of ") + comparison.what +
                                         " or exiftool failed");
            // Starting values far above a real run's time, so the first timed run replaces them.
            double ours = 1e9, theirs = 1e9;
            for (int i = 0; i < repetitions; ++i) {
                ours = std::min(ours, secondsOf([&] { run(comparison.ours); }));
                theirs = std::min(theirs, secondsOf([&] { run(comparison.theirs); }));
            }
            // Index 3 is the option after exiftool, -q and -j, here -fast or -XMP:all; the
            // argument lists above have to keep it in that place.
            const std::string peer = comparison.theirs[3];
            // The call to report stands left of && so that its line is printed even after an
            // earlier comparison failed. With a target of 0.1 and 2 s for exiftool, ours passes up
            // to 0.2 s.
            pass = report(std::string(comparison.what) + ": " +
                              format("%.3f s, exiftool -j ", ours) + peer +
                              format(" %.3f s, ratio %.3f (target at most %.2f)", theirs,
                                     ours / theirs, comparison.target),
                          ours <= comparison.target * theirs) &&
                   pass;
        }
        return pass ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "benchmark failed: " << e.what() << std::endl;
        // Status 2 tells a benchmark that could not be carried out from one that ran and missed a
        // target, which gives 1.
        return 2;
    }
}
