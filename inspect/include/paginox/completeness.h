#pragma once

#include <paginox/read_only_file.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace paginox {

// Whether a document lies whole in its file, and if not, where it was cut. A whole document
// holds its two master pages, the file pages its current master page counts, then its objects
// (each a header, a stream and a trailer). What follows the last whole object is often left
// over from an earlier, longer save (padding, pieces of old objects); it is no fault, unless it
// starts an object that the end of the file cuts.
enum class Completeness {
    Complete,
    Unknown,              // not a document, or the file cannot be read
    ShorterThanFilePages, // the file ends before its master pages or the file pages they count
    ObjectCutShort,       // the file ends inside an object
};

// A short English text for the outcome, for logs and machine-readable output.
std::string_view describe(Completeness completeness);

// Whether the outcome says the document is whole; nothing when it is Unknown.
std::optional<bool> isComplete(Completeness completeness);

// Walks the document's master pages and objects; reads their headers and trailers, not their
// streams.
Completeness checkCompleteness(ReadOnlyFile& file);
Completeness checkCompleteness(const std::filesystem::path& document);

} // namespace paginox
