#include "build_record.h"

namespace paginox {

namespace {
constexpr std::size_t buildStringLength = 9;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}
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

std::size_t editionCodeDistance(ByteOrder byteOrder) {
    return byteOrder == ByteOrder::BigEndian ? 12 : 14;
}

Edition editionOf(std::string_view infoField, ByteOrder byteOrder) {
    // The info field ends with the tag of the build: the separator's '@' is its last byte in
    // the big-endian layout and the byte after it in the little-endian one.
    const std::size_t bytesAfter =
        editionCodeDistance(byteOrder) - 1 - (byteOrder == ByteOrder::BigEndian ? 0 : 1);
    if (infoField.size() <= bytesAfter)
        return Edition::NotUnderstood;
    return editionForCode(static_cast<unsigned char>(infoField[infoField.size() - 1 - bytesAfter]));
}

Edition editionForCode(unsigned char code) {
    switch (code) {
    case 0x00:
        return Edition::Macintosh;
    case 0x01:
    case 0x03:
        return Edition::Windows;
    default:
        return Edition::NotUnderstood;
    }
}

std::optional<BuildNumbers> parseBuild(std::string_view build) {
    BuildNumbers numbers;
    std::size_t at = 0;
    for (std::size_t part = 0; part < numbers.parts.size(); ++part) {
        if (part > 0) {
            if (at == build.size() || build[at] != '.')
                return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        while (at < build.size() && isDigit(build[at]))
            ++at;
        if (at == start)
            return std::nullopt;
        numbers.parts[part] = withoutLeadingZeros(build.substr(start, at - start));
    }
    if (at < build.size() && isLetter(build[at]))
        ++at;
    if (at != build.size())
        return std::nullopt;
    return numbers;
}

int compareBuilds(const BuildNumbers& a, const BuildNumbers& b) {
    for (std::size_t part = 0; part < a.parts.size(); ++part) {
        const std::string_view x = a.parts[part];
        const std::string_view y = b.parts[part];
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (const int order = x.compare(y))
            return order < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace paginox
