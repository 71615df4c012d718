#pragma once

#include <optional>
#include <string>
#include <vector>

namespace paginox {

enum class OutputFormat { Print, Json, Csv };

// What a reading run of the command line was asked for.
struct ReadingOptions {
    OutputFormat format = OutputFormat::Print;
    int jobs = 0; // threads reading at once; 0 for one per core
    std::vector<std::string> operands;
};

// True for the options that start a reading run: --print, --json, --csv, --jobs.
bool isReadingOption(const std::string& arg);

// One of --print, --json or --csv and at most one --jobs N (or --jobs=N, N at least 1), in
// either order, then one operand or more; "--" may end the options. Empty on a usage error.
std::optional<ReadingOptions> readingOptions(const std::vector<std::string>& args);

} // namespace paginox
