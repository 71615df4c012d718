/*
 * Finds the XMP packet inside an InDesign document and returns its bytes together with their file
 * offset. readXmpPacket walks the object chain and takes the first object whose stream begins with
 * a four-byte length followed by the packet header. The length is checked against the size limit,
 * the object and the file before the buffer is allocated. When no object matches, the way the
 * chain ended decides which problem is reported.
 */
#include <paginox/xmp_packet.h>

#include <paginox/object_chain.h>

namespace paginox {

namespace {

constexpr std::string_view packetStart = "<?xpacket begin=";
constexpr std::size_t lengthSize = 4;

// Builds the value from its most significant byte down, so the bytes 00 00 01 00 give 256 in
// big-endian order and 65536 in little-endian. The caller must pass at least four bytes.
std::uint32_t lengthIn(std::string_view bytes, ByteOrder byteOrder) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < lengthSize; ++i) {
        const std::size_t at = byteOrder == ByteOrder::BigEndian ? i : lengthSize - 1 - i;
        // Without the cast, bytes from 0x80 on could be sign-extended and overwrite the higher
        // bits.
        value = value << 8 | static_cast<unsigned char>(bytes[at]);
    }
    return value;
}

ByteOrder otherThan(ByteOrder byteOrder) {
    return byteOrder == ByteOrder::BigEndian ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
}

bool holdsPacket(WindowReader& reader, const DocumentObject& object) {
    // This also keeps the later subtractions of lengthSize from streamLength from wrapping below
    // zero.
    if (object.streamLength < lengthSize + packetStart.size())
        return false;
    const std::string_view start =
        reader.read(object.streamOffset, lengthSize + packetStart.size());
    // The size is compared first because substr throws when fewer than four bytes were read.
    return start.size() == lengthSize + packetStart.size() &&
           start.substr(lengthSize) == packetStart;
}

// The packet's length: in the document's byte order, else in the other where only that one
// fits in the object.
std::uint32_t packetLength(WindowReader& reader, const DocumentObject& object,
                           ByteOrder byteOrder) {
    const std::string_view bytes = reader.read(object.streamOffset, lengthSize);
    const std::uint32_t room = object.streamLength - lengthSize;
    const std::uint32_t length = lengthIn(bytes, byteOrder);
    const std::uint32_t otherLength = lengthIn(bytes, otherThan(byteOrder));
    // With room for 1000 bytes, 00 00 02 00 read as little-endian is 131072 and does not fit, so
    // the big-endian 512 is taken. If neither fits, the document's own order stands and readPacket
    // reports the problem.
    return length > room && otherLength <= room ? otherLength : length;
}

XmpPacketOutcome readPacket(WindowReader& reader, const DocumentObject& object,
                            ByteOrder byteOrder) {
    const std::uint32_t length = packetLength(reader, object, byteOrder);
    if (length > longestXmpPacket)
        return XmpProblem::PacketTooLarge;
    XmpPacket packet;
    packet.offset = object.streamOffset + lengthSize;
    if (length > object.streamLength - lengthSize)
        return XmpProblem::PacketCutShort;
    // The packet header was already read beyond this offset, so the subtraction cannot wrap.
    if (length > reader.size() - packet.offset)
        return XmpProblem::DocumentCutShort;
    packet.bytes.resize(length);
    if (reader.file().readAt(packet.offset, packet.bytes.data(), length) != length)
        return XmpProblem::DocumentCutShort;
    return packet;
}

} // namespace

std::string_view describe(XmpProblem problem) {
    switch (problem) {
    case XmpProblem::None:
        return "";
    case XmpProblem::CannotRead:
        return "the file cannot be read";
    case XmpProblem::NotADocument:
        return "not an InDesign document";
    case XmpProblem::NoPacket:
        return "the document holds no XMP";
    case XmpProblem::PacketTooLarge:
        return "the document's XMP is larger than 64 MiB";
    case XmpProblem::PacketCutShort:
        return "the document's XMP is cut short";
    case XmpProblem::DocumentCutShort:
        return "the document is cut short, so its XMP cannot be read";
    case XmpProblem::Unparsable:
        return "the document's XMP cannot be parsed";
    }
    return "";
}

XmpPacketOutcome readXmpPacket(const std::filesystem::path& document) {
    auto opened = ReadOnlyFile::open(document);
    auto* file = std::get_if<ReadOnlyFile>(&opened);
    if (!file)
        return XmpProblem::CannotRead;
    WindowReader reader(*file);
    ObjectChain chain(reader);
    while (const auto object = chain.next()) {
        if (holdsPacket(reader, *object))
            return readPacket(reader, *object, chain.masterPage()->byteOrder);
    }
    // Reached only when no object held a packet. NoPacket needs a complete chain, since a
    // truncated one may have lost the object that held it.
    switch (chain.end()) {
    case Completeness::Unknown:
        return XmpProblem::NotADocument;
    case Completeness::Complete:
        return XmpProblem::NoPacket;
    case Completeness::ShorterThanFilePages:
    case Completeness::ObjectCutShort:
        break;
    }
    return XmpProblem::DocumentCutShort;
}

} // namespace paginox
