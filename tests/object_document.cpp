/*
 * Assembles document files byte by byte in one string. The constructor lays down the file pages
 * and both master pages; later calls overwrite bytes at an offset or append at the end, and they
 * return the document, so they chain in the order the bytes should lie. Object headers and
 * trailers come from shared field code, which keeps them in agreement. The XMP and JPEG functions
 * make packets to put in objects or in files of their own.
 */
#include "object_document.h"

#include <fstream>

namespace paginox::testing {

namespace {

constexpr std::size_t pageSize = 4096;
constexpr std::size_t headerSize = 48;
constexpr std::size_t sequenceField = 264;
constexpr std::size_t filePagesField = 280;

// clang-format off
constexpr std::string_view headerMark("\xDE\x39\x39\x79\x51\x88\x4B\x6C"
                                      "\x8E\x63\xEE\xF8\xAE\xE0\xDD\x38", 16);
constexpr std::string_view trailerMark("\xFD\xCE\xDB\x70\xF7\x86\x4B\x4F"
                                       "\xA4\xD3\xC7\x28\xB3\x41\x71\x06", 16);
// clang-format on

std::string littleEndian(std::uint64_t value, std::size_t width) {
    // Lowest byte first: 0x1234 at width 4 gives 34 12 00 00. Bytes of value beyond width are
    // dropped, and width may be at most 8, the size of value.
    std::string bytes(width, '\0');
    for (std::size_t i = 0; i < width; ++i)
        bytes[i] = char(value >> (8 * i) & 0xFF);
    return bytes;
}

std::string bigEndian32(std::uint32_t value) {
    std::string bytes = littleEndian(value, 4);
    return std::string(bytes.rbegin(), bytes.rend());
}

// Four fields of 4 bytes make 16, which with the 16-byte mark gives the 32 bytes of a header or
// trailer. Class and checksum are fixed values here; the checksum does not follow from the stream.
std::string objectFields(std::uint32_t streamLength, std::uint32_t id) {
    // id, class, stream length, checksum
    return littleEndian(id, 4) + littleEndian(7, 4) + littleEndian(streamLength, 4) +
           littleEndian(0x5A5A5A5A, 4);
}

} // namespace

std::string objectHeader(std::uint32_t streamLength, std::uint32_t id) {
    return std::string(headerMark) + objectFields(streamLength, id);
}

std::string objectTrailer(std::uint32_t streamLength, std::uint32_t id) {
    return std::string(trailerMark) + objectFields(streamLength, id);
}

ObjectDocument::ObjectDocument(DocumentBuilder pages, std::uint32_t filePages)
    : bytes_(pages.bytes()) {
    // For filePages = 3 this leaves 12288 bytes. With fewer than 2 pages the writes to the second
    // master page below grow the document again, so 1 ends at 4380 bytes, not 4096.
    bytes_.resize(std::size_t(filePages) * pageSize, '\0');
    put(pageSize, pages.bytes().substr(0, headerSize));
    masterPage(0, 2, filePages).masterPage(1, 1, filePages);
}

ObjectDocument& ObjectDocument::masterPage(int which, std::uint64_t sequence,
                                           std::uint32_t filePages) {
    const std::size_t page = std::size_t(which) * pageSize;
    return put(page + sequenceField, littleEndian(sequence, 8))
        .put(page + filePagesField, littleEndian(filePages, 4));
}

ObjectDocument& ObjectDocument::put(std::size_t offset, std::string_view bytes) {
    // Growing first, with zeros in any gap, keeps replace() from throwing for an offset past the
    // end.
    if (bytes_.size() < offset + bytes.size())
        bytes_.resize(offset + bytes.size(), '\0');
    bytes_.replace(offset, bytes.size(), bytes);
    return *this;
}

ObjectDocument& ObjectDocument::object(std::string_view stream, std::uint32_t id) {
    const auto length = std::uint32_t(stream.size());
    bytes_ += objectHeader(length, id);
    bytes_ += stream;
    bytes_ += objectTrailer(length, id);
    return *this;
}

ObjectDocument& ObjectDocument::xmpObject(std::string_view packet, bool bigEndianLength) {
    return xmpObject(packet, bigEndianLength, std::uint32_t(packet.size()));
}

ObjectDocument& ObjectDocument::xmpObject(std::string_view packet, bool bigEndianLength,
                                          std::uint32_t writtenLength) {
    const std::string length =
        bigEndianLength ? bigEndian32(writtenLength) : littleEndian(writtenLength, 4);
    // The object's stream length counts the 4 length bytes and the real packet: a packet of 10
    // bytes gives 14, even when writtenLength says otherwise.
    return object(length + std::string(packet));
}

ObjectDocument& ObjectDocument::pad() {
    // Rounds up: 4097 bytes become 8192, while 4096 and 0 stay as they are.
    bytes_.resize((bytes_.size() + pageSize - 1) / pageSize * pageSize, '\0');
    return *this;
}

ObjectDocument& ObjectDocument::cut(std::size_t n) {
    bytes_.resize(n);
    return *this;
}

std::filesystem::path ObjectDocument::writeTo(const std::filesystem::path& dir,
                                              std::string_view name) const {
    const std::filesystem::path path = dir / std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes_.data(), std::streamsize(bytes_.size()));
    return path;
}

std::string xmpPacketNamed(std::string_view creatorTool) {
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
           "   <xmp:CreatorTool>" +
           std::string(creatorTool) +
           "</xmp:CreatorTool>\n"
           "  </rdf:Description>\n"
           " </rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

std::string xmpPacketOfSave(std::string_view documentId, std::string_view instanceId,
                            std::string_view modified) {
    // An empty value yields no element at all rather than an empty one. Values go in unescaped, so
    // they must already be valid XML text.
    const auto property = [](const char* name, std::string_view value) {
        return value.empty() ? std::string()
                             : "   <" + std::string(name) + ">" + std::string(value) + "</" +
                                   std::string(name) + ">\n";
    };
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
           "    xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\">\n" +
           property("xmp:ModifyDate", modified) + property("xmpMM:DocumentID", documentId) +
           property("xmpMM:InstanceID", instanceId) +
           "  </rdf:Description>\n"
           " </rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

std::string jpegCarrying(std::string_view packet) {
    // The count 29 takes in the literal's closing zero byte, which ends the XMP identifier before
    // the packet.
    const std::string body = std::string("http://ns.adobe.com/xap/1.0/", 29) + std::string(packet);
    // The segment length counts its own two bytes but not the marker: a 100-byte packet gives 29 +
    // 100 + 2 = 131, written 00 83. Two bytes hold at most 65535, so the packet may have up to
    // 65504.
    const std::size_t length = body.size() + 2;
    // Start of image, APP1 with its big-endian length, end of image.
    return std::string("\xFF\xD8\xFF\xE1", 4) + char(length >> 8) + char(length & 0xFF) + body +
           "\xFF\xD9";
}

} // namespace paginox::testing
