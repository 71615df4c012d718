#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace paginox {

// The release pictures: a tile per release, showing its short name on a colour of its own.
struct ReleaseTile {
    const char* name;     // picture file name without ".tif"
    const char* bandText; // drawn small in the tile's top band; may be empty
    const char* shortName;
    std::uint32_t colour; // 0xRRGGBB
};

// clang-format off
inline constexpr ReleaseTile releaseTiles[] = {
    {"cs",     "",   "CS",    0x8e244d},
    {"cs2",    "",   "CS2",   0x2e6db4},
    {"cs3",    "",   "CS3",   0xd35b1f},
    {"cs4",    "",   "CS4",   0x3a8f3e},
    {"cs5",    "",   "CS5",   0x6a3d9a},
    {"cs55",   "",   "CS5.5", 0x1b8a8f},
    {"cs6",    "",   "CS6",   0x203a78},
    {"cc",     "",   "CC",    0xc2185b},
    {"cc2014", "CC", "2014",  0xb03a2e},
    {"cc2015", "CC", "2015",  0x1e7f5c},
    {"cc2017", "CC", "2017",  0x5b4aa8},
    {"cc2018", "CC", "2018",  0xa66a00},
    {"cc2019", "CC", "2019",  0x006d9e},
    {"2020",   "",   "2020",  0x8a2b8f},
    {"2021",   "",   "2021",  0x2f7d32},
    {"2022",   "",   "2022",  0xc62828},
    {"2023",   "",   "2023",  0x3f51b5},
    {"2024",   "",   "2024",  0x00838f},
    {"2025",   "",   "2025",  0xad1457},
    {"2026",   "",   "2026",  0x455a64},
    {"und",    "",   "?",     0x757575}, // every other outcome
};
// clang-format on

// The letters of the release badges: outlines of the pictures' bold font, drawn by the build
// into the resources folder, so that a badge is drawn without any font at run time. A
// QDataStream (Qt 6.0) of a QMap<QChar, QPair<qreal, QPainterPath>>: each printable ASCII
// character's advance and outline, an em being badgeLettersEm units, from the baseline at y = 0.
inline constexpr char badgeLettersFile[] = "badge-letters.dat";
inline constexpr int badgeLettersEm = 100;

// The tile drawn as the picture of the given file name ("cs6.tif"); the last tile for a name
// that is no release's.
constexpr const ReleaseTile& releaseTileOf(std::string_view pictureFileName) {
    const std::string_view name = pictureFileName.substr(0, pictureFileName.find('.'));
    for (const ReleaseTile& tile : releaseTiles)
        if (name == tile.name)
            return tile;
    return releaseTiles[std::size(releaseTiles) - 1];
}

} // namespace paginox
