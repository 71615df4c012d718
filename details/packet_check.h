#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace paginox {

// The XMP toolkit builds and destroys its tree of a packet recursively, so elements nested some
// ten thousand deep overflow its stack. Packets are let through to it only when they are
// well-formed XML nested no deeper than this; real packets nest about ten deep.
inline constexpr std::size_t deepestXmpNesting = 128;

// Where some bytes lie in a packet.
struct ByteRange {
    std::size_t offset;
    std::size_t length;
};

// What the check of a packet found.
struct PacketCheck {
    // The packet is well-formed XML, its namespaces declared, nested no deeper than asked.
    bool usable = false;
    // The content of each preview image element (xmpGImg:image) that holds text and no
    // elements, in packet order: the base64 text that makes up most of a packet's bytes.
    // Only found in packets whose first bytes are ASCII, where one ASCII byte is a character.
    std::vector<ByteRange> imageTexts;
    // For each of them, its first base64 characters (at most pictureHeaderText, line breaks
    // left out), enough to read the picture's size.
    std::vector<std::string> imageStarts;
};

PacketCheck checkPacket(std::string_view xml, std::size_t deepest = deepestXmpNesting);

// The packet with the content of each of the ranges (in packet order) replaced by its stand-in,
// or one letter where it has none: the XML stays well-formed and each element keeps a text
// value, so the toolkit reads the same fields from it apart from the images'. Stand-ins hold
// base64 characters only.
std::string withoutImageTexts(std::string_view xml, const std::vector<ByteRange>& imageTexts,
                              const std::vector<std::string>& standIns = {});

} // namespace paginox
