#pragma once

#include <paginox/inspection.h>

#include <optional>
#include <string>
#include <string_view>

namespace paginox {

// Number of leading bytes of a document that make up its header.
inline constexpr std::size_t documentHeaderSize = 48;

struct HeaderProbe {
    ByteOrder byteOrder = ByteOrder::LittleEndian;
    std::optional<int> versionValue;
    bool cs55Flag = false; // the header marks a CS5 document as CS5.5
};

HeaderProbe probeHeader(std::string_view header);

struct Release {
    std::string label;
    std::string picture;
    // True for the releases whose documents carry a build record worth scanning for.
    bool hasBuildRecord = false;
};

// The release a header announces: one of the known releases, or an outcome naming an older,
// a later or an undetermined one.
Release releaseFromHeader(const HeaderProbe& probe);

// The release a CS5 build string of the form "7.5.x" reveals.
Release cs55Release();

} // namespace paginox
