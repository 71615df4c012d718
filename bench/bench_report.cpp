// Measures --report over 1,000 documents (the four real ones of the tests, copied) against
// --json --details over the same folder, fastest of several runs each, taken in turns, and the
// report's size for each document; prints each figure with PASS or FAIL against its target.
// A smaller count may be given as the first argument, to try the benchmark quickly.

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

constexpr int repetitions = 2;

} // namespace

int main(int argc, char** argv) {
    try {
        const int documentCount = argc > 1 ? std::stoi(argv[1]) : 1000;
        TemporaryDirectory dir;
        const fs::path folder = dir.path() / "received";
        const fs::path out = dir.path() / "report.pdf";
        std::cout << "Paginox Desk report benchmark, " << documentCount << " real documents in "
                  << folder.string() << std::endl;
        copyInTurns(documentsIn(PAGINOX_REAL_DOCUMENTS), documentCount, folder);
        const std::vector<std::string> details = {PAGINOX_DESK_EXECUTABLE, "--json", "--details",
                                                  folder.string()};
        const std::vector<std::string> report = {PAGINOX_DESK_EXECUTABLE, "--report", out.string(),
                                                 folder.string()};
        // Also brings the files into the page cache.
        if (run(details) != 0 || run(report) != 0)
            throw std::runtime_error("a --json --details or --report call failed");

        double detailsTime = 1e9, reportTime = 1e9;
        for (int i = 0; i < repetitions; ++i) {
            detailsTime = std::min(detailsTime, secondsOf([&] { run(details); }));
            reportTime = std::min(reportTime, secondsOf([&] { run(report); }));
        }
        bool pass = paginox::bench::report(
            format("--report: %.3f s, --json --details %.3f s, ratio %.2f (target at most 3.0)",
                   reportTime, detailsTime, reportTime / detailsTime),
            reportTime <= 3.0 * detailsTime);
        // Every document is counted, those without a preview too, which is the stricter figure.
        const double perDocument = double(fs::file_size(out)) / documentCount / 1024;
        pass = paginox::bench::report(
                   format("--report: %.1f KB for each document (target at most 200)", perDocument),
                   perDocument <= 200) &&
               pass;
        return pass ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "benchmark failed: " << e.what() << std::endl;
        return 2;
    }
}
