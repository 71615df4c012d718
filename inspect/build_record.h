#pragma once

#include <paginox/inspection.h>

#include <cstddef>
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

// A build string whose third byte is "5" comes from CS5.5 (version 7.5).
bool isCs55Build(std::string_view buildString);

// The edition label for an info field, or "Not understand" when its edition byte is unknown
// or the field is too short to hold one.
std::string editionLabelOf(std::string_view infoField, ByteOrder byteOrder);

// The build string as a label shows it: printable ASCII as is, every other byte as U+FFFD,
// so the label is valid UTF-8 and holds no tab or line break from the document.
std::string displayedBuildString(std::string_view buildString);

} // namespace paginox
