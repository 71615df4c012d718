#pragma once

#include "document_builder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace paginox::testing {

// Builds a document as it lies in its file: two master pages (at 0 and 4096, each starting
// with the document header, with an 8-byte sequence number at 264 and a 4-byte count of file
// pages at 280, both little-endian), the file pages, then objects and zero padding.
class ObjectDocument {
public:
    // The file pages hold what the builder holds (its header and whatever it placed), cut or
    // padded to filePages pages. Both master pages count filePages; the first is current.
    ObjectDocument(DocumentBuilder pages, std::uint32_t filePages);

    // Sets the master page at 0 (which = 0) or 4096 (which = 1).
    ObjectDocument& masterPage(int which, std::uint64_t sequence, std::uint32_t filePages);

    // Places bytes at an offset, growing the document as needed.
    ObjectDocument& put(std::size_t offset, std::string_view bytes);

    // Appends an object: a header, the stream and a trailer with the same fields.
    ObjectDocument& object(std::string_view stream, std::uint32_t id = 1);

    // Appends an object holding an XMP packet: its length (4 bytes, big- or little-endian), then
    // the packet. The length written may differ from the packet's.
    ObjectDocument& xmpObject(std::string_view packet, bool bigEndianLength = false);
    ObjectDocument& xmpObject(std::string_view packet, bool bigEndianLength,
                              std::uint32_t writtenLength);

    // Zero bytes up to the next multiple of 4096.
    ObjectDocument& pad();

    // Cuts the document to its first n bytes.
    ObjectDocument& cut(std::size_t n);

    const std::string& bytes() const { return bytes_; }
    std::filesystem::path writeTo(const std::filesystem::path& dir, std::string_view name) const;

private:
    std::string bytes_;
};

// The 32-byte header of an object whose stream is streamLength bytes long.
std::string objectHeader(std::uint32_t streamLength, std::uint32_t id = 1);

// The 32-byte trailer of the same object.
std::string objectTrailer(std::uint32_t streamLength, std::uint32_t id = 1);

// A small XMP packet whose creator tool is the given text, so that packets can be told apart.
std::string xmpPacketNamed(std::string_view creatorTool);

// A small XMP packet that names a document and one of its saves (xmpMM:DocumentID,
// xmpMM:InstanceID; left out where empty) and the save's date (xmp:ModifyDate).
std::string xmpPacketOfSave(std::string_view documentId, std::string_view instanceId,
                            std::string_view modified = "");

// The start of a JPEG file that carries the packet in its APP1 segment, where XMP lies in JPEG
// files: enough for an XMP toolkit's JPEG handler, no picture.
std::string jpegCarrying(std::string_view packet);

} // namespace paginox::testing
