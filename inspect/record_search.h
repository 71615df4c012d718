#pragma once

#include "pattern_search.h"

#include <paginox/inspection.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace paginox {

// A build record: a tag of two bytes (the length n and '@', in the document's byte order) and
// n bytes of a well-formed build. Its edition code lies a few bytes before the tag.
struct BuildRecord {
    std::string build;
    Edition edition = Edition::NotUnderstood;
};

// Finds the build record of the release that last saved a document, among all records of the
// header's major version: the highest build of the header's minor version, else the highest
// of the major version. Fed the document front to back, piece by piece.
class BuildRecordSearch {
public:
    // How many bytes of the previous piece each piece must repeat before its new bytes, so
    // that records lying across the seam are found whole, edition code included.
    static constexpr std::size_t carryLength = 288;

    BuildRecordSearch(ByteOrder byteOrder, int major, std::optional<int> minor);

    // Searches text, which starts at offset textStart of the document and repeats the last
    // carryLength bytes (or all, if fewer) of the previous text. The last piece of the
    // document is marked so: records near its end are only decided then.
    void search(std::string_view text, std::uint64_t textStart, bool lastPiece);

    // The chosen record, once the last piece has been searched.
    std::optional<BuildRecord> newest() const;

private:
    void consider(std::string_view text, std::size_t markAt);

    ByteOrder byteOrder_;
    std::string majorDigits_;
    PatternMatcher tags_;
    unsigned tagPattern_ = 0;
    std::string minorDigits_;
    std::uint64_t searchedUpTo_ = 0; // document offset of the first tag not yet examined
    std::optional<BuildRecord> ofMinor_;
    std::optional<BuildRecord> ofMajor_;
};

} // namespace paginox
