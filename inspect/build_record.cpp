/*
 * Holds the byte layout of build records and the rules for checking and ordering build numbers.
 * searchStringsFor supplies the byte strings for a document's byte order, and splitFields cuts a
 * block at its separators so that buildStringOf and editionOf can read the last two fields.
 * parseBuild splits a build into digit groups for compareBuilds, while isWellFormedBuildAt only
 * tells whether the text is a build, with a vector path for the common lengths.
 */
#include "build_record.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define PAGINOX_SSE2 1
#endif

namespace paginox {

namespace {
constexpr std::size_t buildStringLength = 9;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Keeps the last digit, so "007" becomes "7" and "000" becomes "0". compareBuilds relies on this
// when it compares lengths.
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
    // Only the low four bits count, written as one hexadecimal digit: 7 gives "7." and 10 gives
    // "A.".
    strings.rescanMarker += "0123456789ABCDEF"[versionValue & 0xF];
    strings.rescanMarker += '.';
    return strings;
}

// With "|" as the separator, "a|b|c" gives a count of 3, the info field "b" and the last field
// "c". Without a separator the whole block is the last field and the info field stays empty.
BuildRecordFields splitFields(std::string_view block, std::string_view separator) {
    BuildRecordFields fields;
    if (block.empty())
        return fields;

    // The loop keeps just the two latest separators, which bound the info field.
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
    // With a single separator, the info field starts at the start of the block.
    const std::size_t infoStart =
        previous == std::string_view::npos ? 0 : previous + separator.size();
    fields.infoField = block.substr(infoStart, last - infoStart);
    return fields;
}

std::string_view buildStringOf(const BuildRecordFields& fields) {
    // A last field shorter than nine bytes is returned whole.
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
    // In a field of 20 bytes the code is at index 8 in big-endian order, where 11 bytes follow it,
    // and at index 7 in little-endian, where 12 do. A field too short to hold it would make the
    // index wrap.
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

// Accepts digit groups joined by single dots, with at most one letter at the end. The letter is
// not kept, so builds that differ only in it compare as equal.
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

bool isWellFormedBuildAt(std::string_view text, std::size_t at, std::size_t length) {
#ifdef PAGINOX_SSE2
    constexpr std::size_t lane = 16;
    if (length >= 7 && length <= lane && text.size() - at >= lane) {
        // One bit per byte: which are digits, dots and letters.
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // Setting this bit turns capitals into small letters, so one range test covers both.
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const auto bitsOf = [](__m128i mask) { return unsigned(_mm_movemask_epi8(mask)); };
        // The comparisons are signed: bytes from 0x80 on count as negative and fail the lower
        // bound.
        const unsigned digits =
            bitsOf(_mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                                 _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1))));
        const unsigned dots = bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
        const unsigned letters =
            bitsOf(_mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                 _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1))));
        // Digits and exactly three dots, the last byte perhaps a letter; every group holds a
        // digit: the first and the last before the letter are digits, and no dots meet.
        const std::size_t numbers = length - (letters >> (length - 1) & 1);
        // Masks off a final letter and the loaded bytes that lie beyond the build.
        const unsigned within = (1u << numbers) - 1;
        const unsigned numberDots = dots & within;
        unsigned third = numberDots & (numberDots - 1);
        third &= third - 1;
        const bool threeDots = third != 0 && (third & (third - 1)) == 0;
        return ((digits | dots) & within) == within && threeDots && (digits & 1) &&
               (digits >> (numbers - 1) & 1) && (numberDots & (numberDots >> 1)) == 0;
    }
#endif
    return at <= text.size() && length <= text.size() - at &&
           parseBuild(text.substr(at, length)).has_value();
}

// Without leading zeros the longer group is the larger number, so "9" sorts before "10". Groups of
// equal length compare as text, and no group is converted to an integer that could overflow.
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
