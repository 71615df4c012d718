#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace paginox {

enum class OutputFormat { Print, Json, Csv, Report };

// What the command line was asked for.
struct CommandLineRequest {
    enum class Action { Read, Help, Version };
    Action action = Action::Read;
    std::optional<OutputFormat> format;
    int jobs = 0;         // threads reading at once; 0 for one per core
    bool details = false; // --details: each document's details too (--json and --csv only)
    std::optional<std::string> profile; // --profile: the print profile file of the verdict
    std::vector<std::string> operands;
    std::string reportPath; // --report: the PDF to write
};

// What was wrong with the arguments, in one line without the program's name.
struct UsageError {
    std::string message;
};

// True for an argument that begins with "-" and is not "-" alone (which names a file).
bool isOption(const std::string& arg);

// Reads the arguments (without the program name). Options may stand anywhere among the operands,
// each at most once; "--" ends them. An option's value follows it as the next argument or after
// "=". --help and --version stand alone; a reading run needs one of --print, --json, --csv or
// --report OUT and
// one operand or more.
std::variant<CommandLineRequest, UsageError> readCommandLine(const std::vector<std::string>& args);

} // namespace paginox
