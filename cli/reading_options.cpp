/*
 * Turns the argument list into a request, or into the first usage error met. A table ties each
 * option's spelling to a function that checks its value and records it in the request, so the
 * parsing loop names no option itself. The loop goes left to right: it looks up the option,
 * settles its value, refuses a repeat and only then applies it. Rules that span several options
 * wait until the loop is done, since options may come in any order.
 */
#include "reading_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>

namespace paginox {

namespace {

using Action = CommandLineRequest::Action;

// Records an option in the request; gives the usage error of a bad value.
using ApplyOption = std::optional<std::string> (*)(CommandLineRequest&, const std::string& value);

struct Option {
    const char* name;
    const char* shortName; // or nullptr
    bool takesValue;
    ApplyOption apply;
};

// The output options share the one format field, so a second, different one is refused here; the
// repeat check in readCommandLine catches only the same option given twice.
template <OutputFormat format>
std::optional<std::string> chooseFormat(CommandLineRequest& request, const std::string&) {
    if (request.format)
        return "only one of --print, --json, --csv and --report can be given";
    request.format = format;
    return std::nullopt;
}

template <Action action>
std::optional<std::string> chooseAction(CommandLineRequest& request, const std::string&) {
    request.action = action;
    return std::nullopt;
}

std::optional<std::string> chooseJobs(CommandLineRequest& request, const std::string& text) {
    int jobs = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and stops at the first character that does not belong to the
    // number, so stop must reach the end: "4x" leaves it at the x and is refused. A number too
    // large for int sets error, and 0 or -2 fails the lower bound.
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    if (error != std::errc() || stop != end || jobs < 1)
        return "invalid number of jobs '" + text + "': a whole number from 1 is needed";
    request.jobs = jobs;
    return std::nullopt;
}

std::optional<std::string> chooseReport(CommandLineRequest& request, const std::string& out) {
    // The format is claimed before the name is looked at, so --json with an empty --report is told
    // of the clash.
    if (auto problem = chooseFormat<OutputFormat::Report>(request, out))
        return problem;
    if (out.empty())
        return "--report needs the name of the PDF to write";
    request.reportPath = out;
    return std::nullopt;
}

std::optional<std::string> chooseDetails(CommandLineRequest& request, const std::string&) {
    request.details = true;
    return std::nullopt;
}

std::optional<std::string> chooseProfile(CommandLineRequest& request, const std::string& path) {
    if (path.empty())
        return "option '--profile' needs a file";
    request.profile = path;
    return std::nullopt;
}

const Option options[] = {
    {"--print", nullptr, false, chooseFormat<OutputFormat::Print>},
    {"--json", nullptr, false, chooseFormat<OutputFormat::Json>},
    {"--csv", nullptr, false, chooseFormat<OutputFormat::Csv>},
    {"--report", nullptr, true, chooseReport},
    {"--jobs", nullptr, true, chooseJobs},
    {"--details", nullptr, false, chooseDetails},
    {"--profile", nullptr, true, chooseProfile},
    {"--help", "-h", false, chooseAction<Action::Help>},
    {"--version", nullptr, false, chooseAction<Action::Version>},
};

const Option* optionNamed(const std::string& name) {
    const auto found = std::find_if(std::begin(options), std::end(options), [&](const Option& o) {
        return name == o.name || (o.shortName && name == o.shortName);
    });
    return found == std::end(options) ? nullptr : found;
}

// What the options and operands ask for together, once each option has been taken on its own.
std::optional<std::string> problemOfTheWhole(const CommandLineRequest& request,
                                             std::size_t argumentCount) {
    // The count is of raw arguments, so an operand or even a bare "--" beside --help is refused
    // too.
    if (request.action == Action::Help && argumentCount != 1)
        return "--help takes no other arguments";
    if (request.action == Action::Version && argumentCount != 1)
        return "--version takes no other arguments";
    if (request.action != Action::Read)
        return std::nullopt;
    if (!request.format)
        return "one of --print, --json, --csv and --report is needed";
    if (request.details && request.format == OutputFormat::Print)
        return "--details goes with --json or --csv, not with --print";
    if (request.details && request.format == OutputFormat::Report)
        return "--details goes with --json or --csv; a report always has the details";
    if (request.profile && !request.details && request.format != OutputFormat::Report)
        return "--profile goes with --details or --report";
    if (request.operands.empty())
        return "no FILE or FOLDER given";
    return std::nullopt;
}

} // namespace

bool isOption(const std::string& arg) {
    return arg.size() > 1 && arg.front() == '-';
}

std::variant<CommandLineRequest, UsageError> readCommandLine(const std::vector<std::string>& args) {
    CommandLineRequest request;
    // Holds table entries, not spellings, so -h after --help counts as a repeat.
    std::set<const Option*> given;
    bool optionsEnded = false;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (optionsEnded || !isOption(*arg)) {
            request.operands.push_back(*arg);
            continue;
        }
        if (*arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options are split at "=": --jobs=4 gives the name --jobs, while -h=1 stays
        // whole and is not found in the table. Without "=", equals is npos and substr takes the
        // whole argument.
        const std::size_t equals = arg->rfind("--", 0) == 0 ? arg->find('=') : std::string::npos;
        const std::string name = arg->substr(0, equals);
        const Option* option = optionNamed(name);
        if (!option)
            return UsageError{"unrecognized option '" + *arg + "'"};
        std::string value;
        if (equals != std::string::npos) {
            if (!option->takesValue)
                return UsageError{"option '" + name + "' takes no value"};
            // Nothing after the "=" gives an empty value, which the option's own function refuses.
            value = arg->substr(equals + 1);
        } else if (option->takesValue) {
            if (std::next(arg) == args.end())
                return UsageError{"option '" + name + "' needs a value"};
            // The next argument is taken whatever it looks like, so a value may begin with "-",
            // and a "--" here does not end the options. Stepping arg keeps the loop from reading
            // the value again.
            value = *++arg;
        }
        if (!given.insert(option).second)
            return UsageError{"option '" + std::string(option->name) + "' is given twice"};
        if (auto problem = option->apply(request, value))
            return UsageError{std::move(*problem)};
    }
    if (auto problem = problemOfTheWhole(request, args.size()))
        return UsageError{std::move(*problem)};
    return request;
}

} // namespace paginox
