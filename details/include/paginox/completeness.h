#pragma once

#include <filesystem>
#include <string_view>

namespace paginox {

// Whether a document lies whole in its file, and if not, where it was cut. A whole document
// holds the file pages its current master page counts, then its objects (each a header, a
// stream and a trailer) and zero bytes up to a multiple of 4096.
enum class Completeness {
    Complete,
    Unknown,              // not a document, or the file cannot be read
    ShorterThanFilePages, // the file ends before the file pages its master page counts
    ObjectCutShort,       // the file ends inside an object
    PaddingCutShort,      // the file ends after the objects, before a multiple of 4096
    ObjectChainBroken,    // where an object or padding should follow, other bytes do
};

// A short English text for the outcome, for logs and machine-readable output.
std::string_view describe(Completeness completeness);

// Walks the document's master pages and objects; reads their headers and trailers, not their
// streams, and only the padding after the last object.
Completeness checkCompleteness(const std::filesystem::path& document);

} // namespace paginox
