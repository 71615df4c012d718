#include "desktop_program.h"
#include <paginox/command_line.h>
#include <paginox/standard_output.h>
#include <paginox/thumbnail.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ostream& messages = paginox::takeStandardError();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A desktop's thumbnail service starts one of these per file, in a sandbox without a
    // display: nothing else of the program starts.
    if (paginox::asksForThumbnail(args))
        return paginox::runThumbnail(argc, argv, messages);
    // The command line runs before any GUI library is initialised, so it needs no display.
    if (paginox::asksForCommandLine(args)) {
        paginox::endQuietlyOnClosedPipes();
        return paginox::runCommandLine(args, std::cout, messages, paginox::standardTerminals());
    }
    return paginox::runDesktopProgram(argc, argv);
}
