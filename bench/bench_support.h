#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the benchmarks share: timing, running a program, reading /proc/self and the result lines.
namespace paginox::bench {

double secondsOf(const std::function<void()>& work);

// A value from /proc/self/io or /proc/self/status, e.g. "rchar:" or "VmHWM:".
std::uint64_t procValue(const char* file, const std::string& key);

// Runs a program with standard output on /dev/null and returns its exit status.
int run(const std::vector<std::string>& args);

// Prints the line with PASS or FAIL and returns pass.
bool report(const std::string& line, bool pass);

std::string format(const char* pattern, double a, double b = 0, double c = 0);

// The documents (.indd) in folder, in path order; throws when there are none.
std::vector<std::filesystem::path> documentsIn(const std::filesystem::path& folder);

// Copies count documents into folder, the originals in turns, so that the folder's path order
// mixes them: "document 1000 a.indd", "document 1001 b.indd", ...
void copyInTurns(const std::vector<std::filesystem::path>& originals, int count,
                 const std::filesystem::path& folder);

} // namespace paginox::bench
