/*
 * Picks which of the two master pages at a document's start counts, by comparing their sequence
 * numbers. The first page has to carry a valid document header, as without it nothing is returned,
 * while an unusable second page just leaves the first one standing.
 */
#include <paginox/master_pages.h>

#include "header_probe.h"

#include <algorithm>

namespace paginox {

namespace {

// Both numbers are little-endian in either byte order.
constexpr std::size_t sequenceField = 264;
constexpr std::size_t filePagesField = 280;
constexpr std::size_t masterPageFields = filePagesField + 4;

std::uint64_t littleEndianAt(std::string_view bytes, std::size_t offset, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

MasterPage masterPageAt(std::string_view page) {
    return {littleEndianAt(page, sequenceField, 8),
            std::uint32_t(littleEndianAt(page, filePagesField, 4)), probeHeader(page).byteOrder};
}

} // namespace

std::optional<MasterPage> currentMasterPage(std::string_view start) {
    if (start.size() < masterPageFields || !probeHeader(start).isDocument)
        return std::nullopt;
    const MasterPage first = masterPageAt(start);
    const std::string_view secondPage = start.substr(std::min(start.size(), filePageSize));
    if (secondPage.size() < masterPageFields || !probeHeader(secondPage).isDocument)
        return first;
    const MasterPage second = masterPageAt(secondPage);
    // Only a strictly higher sequence makes the second page win: 7 and 8 pick the second, 8 and 8
    // the first.
    return second.sequence > first.sequence ? second : first;
}

} // namespace paginox
