#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace paginox {

// Packets longer than this are not read.
inline constexpr std::size_t longestXmpPacket = std::size_t(64) << 20;

// Why a document's XMP could not be read.
enum class XmpProblem {
    None,
    CannotRead,       // the file cannot be opened for reading
    NotADocument,     // it does not start with the InDesign document header
    NoPacket,         // none of the document's objects holds an XMP packet
    PacketTooLarge,   // the packet is longer than longestXmpPacket
    PacketCutShort,   // the packet runs past the end of its object
    DocumentCutShort, // the file ends before the packet does, or before the object holding it
    Unparsable,       // the packet is not XMP that can be parsed
};

// A short English text for the problem, for logs and machine-readable output; the programs
// show their own translated words.
std::string_view describe(XmpProblem problem);

// The document's own XMP packet, from "<?xpacket begin=" to its last byte, and where it lies.
struct XmpPacket {
    std::uint64_t offset = 0;
    std::string bytes;
};

using XmpPacketOutcome = std::variant<XmpPacket, XmpProblem>;

// Finds the document's own packet: the stream of the first of the objects that follow the
// current master page's file pages that begins with a packet length and "<?xpacket begin=".
// Packets of placed pictures, which lie inside other objects, are not taken. Reads the master
// pages, the objects' headers and the packet; never more than longestXmpPacket of it.
XmpPacketOutcome readXmpPacket(const std::filesystem::path& document);

} // namespace paginox
