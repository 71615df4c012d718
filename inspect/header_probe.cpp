#include "header_probe.h"

namespace paginox {

namespace {

constexpr std::size_t byteOrderOffset = 24;
constexpr std::size_t littleEndianVersionOffset = 29;
constexpr std::size_t bigEndianVersionOffset = 32;
// The CS5.5 flag sits at the same offset in both layouts.
constexpr std::size_t cs55FlagOffset = 33;

constexpr int firstKnownVersion = 3;
constexpr int lastKnownVersion = 9;

struct KnownRelease {
    const char* label;
    const char* picture;
};

// clang-format off
constexpr KnownRelease knownReleases[] = {
    {"Adobe InDesign CS",  "cs.tif"},   // 3
    {"Adobe InDesign CS2", "cs2.tif"},  // 4
    {"Adobe InDesign CS3", "cs3.tif"},  // 5
    {"Adobe InDesign CS4", "cs4.tif"},  // 6
    {"Adobe InDesign CS5", "cs5.tif"},  // 7
    {"Adobe InDesign CS6", "cs6.tif"},  // 8
    {"Adobe InDesign CC",  "cc.tif"},   // 9
};
// clang-format on

constexpr char undeterminedPicture[] = "und.tif";

std::optional<unsigned char> byteAt(std::string_view header, std::size_t offset) {
    if (offset >= header.size())
        return std::nullopt;
    return static_cast<unsigned char>(header[offset]);
}

} // namespace

HeaderProbe probeHeader(std::string_view header) {
    HeaderProbe probe;
    if (byteAt(header, byteOrderOffset) == 0x02)
        probe.byteOrder = ByteOrder::BigEndian;
    const std::size_t versionOffset = probe.byteOrder == ByteOrder::BigEndian
                                          ? bigEndianVersionOffset
                                          : littleEndianVersionOffset;
    if (const auto version = byteAt(header, versionOffset))
        probe.versionValue = *version;
    probe.cs55Flag = byteAt(header, cs55FlagOffset) == 0x05;
    return probe;
}

Release releaseFromHeader(const HeaderProbe& probe) {
    if (!probe.versionValue)
        return {"バージョン不明", undeterminedPicture, false};

    const int version = *probe.versionValue;
    if (version < firstKnownVersion)
        return {"InDesign CSより下位", undeterminedPicture, false};
    if (version > lastKnownVersion)
        return {"Ver." + std::to_string(version), undeterminedPicture, false};
    if (version == 7 && probe.cs55Flag)
        return cs55Release();

    const KnownRelease& known = knownReleases[version - firstKnownVersion];
    return {known.label, known.picture, true};
}

Release cs55Release() {
    return {"Adobe InDesign CS5.5", "cs55.tif", true};
}

} // namespace paginox
