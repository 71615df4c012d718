#include "build_record.h"

namespace paginox {

namespace {
constexpr std::size_t buildStringLength = 9;
constexpr char replacementCharacter[] = "\xEF\xBF\xBD";
} // namespace

SearchStrings searchStringsFor(ByteOrder byteOrder, int versionValue) {
    SearchStrings strings;
    if (byteOrder == ByteOrder::BigEndian) {
        strings.buildMarker = std::string("\x4E\x0D\x66\x0E\x30\x6A\x30", 7);
        strings.fieldSeparator = std::string("\x40\x09", 2);
    } else {
        // The sixth byte is the single byte E6: the marker is raw document bytes, not text.
        strings.buildMarker = std::string("\x4E\x0E\x66\x6A\x30\xE6\x30", 7);
        strings.fieldSeparator = std::string("\x09\x40", 2);
    }
    strings.csBuildMarker = strings.fieldSeparator + "3.";
    strings.rescanMarker = strings.fieldSeparator;
    strings.rescanMarker += "0123456789ABCDEF"[versionValue & 0xF];
    strings.rescanMarker += '.';
    return strings;
}

BuildRecordFields splitFields(std::string_view block, std::string_view separator) {
    BuildRecordFields fields;
    if (block.empty())
        return fields;

    std::size_t previous = std::string_view::npos;
    std::size_t last = std::string_view::npos;
    fields.count = 1;
    for (std::size_t at = block.find(separator); at != std::string_view::npos;
         at = block.find(separator, at + separator.size())) {
        previous = last;
        last = at;
        ++fields.count;
    }

    if (last == std::string_view::npos) {
        fields.lastField = block;
        return fields;
    }
    fields.lastField = block.substr(last + separator.size());
    const std::size_t infoStart =
        previous == std::string_view::npos ? 0 : previous + separator.size();
    fields.infoField = block.substr(infoStart, last - infoStart);
    return fields;
}

std::string_view buildStringOf(const BuildRecordFields& fields) {
    return fields.lastField.substr(0, buildStringLength);
}

bool isCs55Build(std::string_view buildString) {
    return buildString.size() >= 3 && buildString[2] == '5';
}

std::string editionLabelOf(std::string_view infoField, ByteOrder byteOrder) {
    // The edition byte is followed by 11 more bytes of the info field in the big-endian
    // layout and by 12 in the little-endian one.
    const std::size_t bytesAfter = byteOrder == ByteOrder::BigEndian ? 11 : 12;
    if (infoField.size() <= bytesAfter)
        return "Not understand";
    switch (static_cast<unsigned char>(infoField[infoField.size() - 1 - bytesAfter])) {
    case 0x00:
        return "Macintosh Edition";
    case 0x01:
    case 0x03:
        return "Windows Edition";
    default:
        return "Not understand";
    }
}

std::string displayedBuildString(std::string_view buildString) {
    std::string shown;
    for (const char byte : buildString) {
        if (byte >= 0x20 && byte <= 0x7E)
            shown += byte;
        else
            shown += replacementCharacter;
    }
    return shown;
}

} // namespace paginox
