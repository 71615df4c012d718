#include "header_probe.h"

namespace paginox {

namespace {

// Every InDesign document and template starts with these bytes.
constexpr std::string_view documentSignature("\x06\x06\xED\xF5\xD8\x1D\x46\xE5"
                                             "\xBD\x31\xEF\xE7\xFE\x74\xB7\x1D",
                                             16);

// "DOCUMENT" in documents and templates.
constexpr std::size_t classOffset = 16;
constexpr std::string_view bookClass = "BOOKBOOK";
constexpr std::string_view libraryClass = "LIBRARY4";
constexpr std::size_t byteOrderOffset = 24;
// The major and minor versions are 32-bit fields in the document's byte order whose higher
// bytes are always zero, so only their low bytes are read.
constexpr std::size_t majorField = 29;
constexpr std::size_t minorField = 33;
constexpr std::size_t fieldWidth = 4;
// CS5.5 saves version 7.5.
constexpr int cs55Minor = 5;

std::optional<int> byteAt(std::string_view header, std::size_t offset) {
    if (offset >= header.size())
        return std::nullopt;
    return static_cast<unsigned char>(header[offset]);
}

std::optional<int> lowByteOf(std::string_view header, std::size_t field, ByteOrder byteOrder) {
    return byteAt(header, byteOrder == ByteOrder::BigEndian ? field + fieldWidth - 1 : field);
}

} // namespace

HeaderProbe probeHeader(std::string_view header) {
    HeaderProbe probe;
    probe.isDocument = header.substr(0, documentSignature.size()) == documentSignature;
    // Other files have no version, whatever their bytes at these offsets say.
    if (!probe.isDocument)
        return probe;
    const std::string_view headerClass = header.substr(classOffset).substr(0, bookClass.size());
    if (headerClass == bookClass)
        probe.kind = FileKind::Book;
    else if (headerClass == libraryClass)
        probe.kind = FileKind::Library;
    if (byteAt(header, byteOrderOffset) == 0x02)
        probe.byteOrder = ByteOrder::BigEndian;
    probe.major = lowByteOf(header, majorField, probe.byteOrder);
    probe.minor = lowByteOf(header, minorField, probe.byteOrder);
    // A big-endian CS5.5 document may carry its minor's 5 in the high byte instead, where
    // the header was first read; that byte holds nothing else.
    if (probe.byteOrder == ByteOrder::BigEndian && byteAt(header, minorField) == cs55Minor)
        probe.minor = cs55Minor;
    return probe;
}

} // namespace paginox
