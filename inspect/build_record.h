#pragma once

#include <paginox/inspection.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace paginox {

// The byte strings that locate a document's build record, which differ between layouts.
struct SearchStrings {
    std::string buildMarker;
    std::string fieldSeparator;
    std::string csBuildMarker; // separator followed by "3.": the build record of a CS document
    std::string rescanMarker;  // separator, the version digit and "."
};

SearchStrings searchStringsFor(ByteOrder byteOrder, int versionValue);

// A scan block cut at its field separators.
struct BuildRecordFields {
    std::size_t count = 0;      // 0 for an empty block
    std::string_view lastField; // after the last separator; the whole block without one
    std::string_view infoField; // the field before the last; empty with fewer than two fields
};

BuildRecordFields splitFields(std::string_view block, std::string_view separator);

// The raw build string: the first nine bytes of the last field.
std::string_view buildStringOf(const BuildRecordFields& fields);

// The edition an info field records, or NotUnderstood when it is too short to hold one.
Edition editionOf(std::string_view infoField, ByteOrder byteOrder);

Edition editionForCode(unsigned char code);

// How many bytes of a record lie between its edition code and the '@' of its build's tag.
std::size_t editionCodeDistance(ByteOrder byteOrder);

// The four numbers of a build such as "13.1.0.76" or "7.0.0.284D", each without leading zeros
// so that numbers of any length compare correctly.
struct BuildNumbers {
    std::array<std::string_view, 4> parts;
};

// The numbers of a well-formed build: four groups of ASCII digits joined by dots, optionally
// followed by one ASCII letter, and nothing else.
std::optional<BuildNumbers> parseBuild(std::string_view build);

// The same test as parseBuild, for the length bytes at offset at of text; fast where text holds
// 16 bytes from there on.
bool isWellFormedBuildAt(std::string_view text, std::size_t at, std::size_t length);

// Orders builds by their numbers; the letter does not count.
int compareBuilds(const BuildNumbers& a, const BuildNumbers& b);

} // namespace paginox
