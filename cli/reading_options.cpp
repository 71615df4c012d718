#include "reading_options.h"

#include <charconv>

namespace paginox {

namespace {

constexpr char jobsOption[] = "--jobs";

std::optional<OutputFormat> formatOption(const std::string& arg) {
    if (arg == "--print")
        return OutputFormat::Print;
    if (arg == "--json")
        return OutputFormat::Json;
    if (arg == "--csv")
        return OutputFormat::Csv;
    return std::nullopt;
}

std::optional<int> jobCount(const std::string& text) {
    int jobs = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    if (error != std::errc() || stop != end || jobs < 1)
        return std::nullopt;
    return jobs;
}

} // namespace

bool isReadingOption(const std::string& arg) {
    return formatOption(arg) || arg == jobsOption ||
           arg.rfind(std::string(jobsOption) + "=", 0) == 0;
}

std::optional<ReadingOptions> readingOptions(const std::vector<std::string>& args) {
    ReadingOptions options;
    bool formatSeen = false;
    bool jobsSeen = false;
    auto arg = args.begin();
    for (; arg != args.end() && isReadingOption(*arg); ++arg) {
        if (const auto format = formatOption(*arg)) {
            if (formatSeen)
                return std::nullopt;
            formatSeen = true;
            options.format = *format;
            continue;
        }
        if (jobsSeen)
            return std::nullopt;
        jobsSeen = true;
        std::string count;
        if (*arg == jobsOption) {
            if (++arg == args.end())
                return std::nullopt;
            count = *arg;
        } else {
            count = arg->substr(sizeof jobsOption);
        }
        const auto jobs = jobCount(count);
        if (!jobs)
            return std::nullopt;
        options.jobs = *jobs;
    }
    if (arg != args.end() && *arg == "--")
        ++arg;
    options.operands.assign(arg, args.end());
    if (!formatSeen || options.operands.empty())
        return std::nullopt;
    return options;
}

} // namespace paginox
