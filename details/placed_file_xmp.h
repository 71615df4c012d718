#pragma once

#include <paginox/xmp_identity.h>

#include <filesystem>
#include <optional>

namespace paginox {

// What a placed file's own XMP tells of it.
struct PlacedFileXmp {
    XmpIdentity identity;
    // The packet was found by scanning the file's bytes, as for formats the toolkit has no
    // handler for (PDF and Illustrator files among them): the first packet in the file, which
    // may be that of a picture placed inside it rather than the file's own.
    bool scanned = false;
};

// Reads the file's packet with the toolkit's file handlers, only the packet; nothing where the
// file holds none or cannot be read.
std::optional<PlacedFileXmp> readPlacedFileXmp(const std::filesystem::path& file);

} // namespace paginox
