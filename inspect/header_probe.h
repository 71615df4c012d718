#pragma once

#include <paginox/inspection.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace paginox {

// Number of leading bytes of a document that make up its header.
inline constexpr std::size_t documentHeaderSize = 48;

struct HeaderProbe {
    bool isDocument = false;
    ByteOrder byteOrder = ByteOrder::LittleEndian;
    std::optional<int> major;
    std::optional<int> minor;
};

// Reads what the first bytes of a file tell: whether it is an InDesign document at all, its
// byte order and its version.
HeaderProbe probeHeader(std::string_view header);

} // namespace paginox
