#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace paginox {

// True when the arguments (without the program name) ask for a thumbnail: the first of them is
// "--thumbnail".
bool asksForThumbnail(const std::vector<std::string>& args);

// Writes the thumbnail that `--thumbnail SIZE INPUT OUTPUT` asks for, as a desktop's thumbnail
// service starts it: OUTPUT becomes a PNG whose longer side is at most SIZE pixels, or is left
// alone. Needs no display and writes nothing else. Returns the exit status: 0 when OUTPUT was
// written, 1 when INPUT is not a document that can be read or OUTPUT cannot be written, 2 on a
// usage error; says why on err.
int runThumbnail(int argc, char** argv, std::ostream& err);

} // namespace paginox
