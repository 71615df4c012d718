#pragma once

#include <paginox/file_kind.h>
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
    // From the class at offset 16: books and libraries share the document header. Documents,
    // templates and classes not known here stay documents.
    FileKind kind = FileKind::Document;
};

// Reads what the first bytes of a file tell: whether it is an InDesign document at all, its
// byte order, its version and its class.
HeaderProbe probeHeader(std::string_view header);

} // namespace paginox
