#pragma once

#include <paginox/standard_output.h>

#include <ostream>
#include <string>
#include <vector>

namespace paginox {

// True when the arguments (without the program name) ask for the command line rather than the
// desktop program: any of them is an option (it begins with "-"), known or not.
bool asksForCommandLine(const std::vector<std::string>& args);

// Runs the command line on the arguments (without the program name). Results go to out, one
// line per document; skipped names, failures and usage errors go to err. Returns the exit
// status: 0 when every named document was inspected or skipped by its name, 1 when one could
// not be inspected or out could not be written, 2 on a usage error.
// When err is a terminal and the run reads more than one document, a line there counts them.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   Terminals terminals = {});

} // namespace paginox
