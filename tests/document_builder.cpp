/*
 * Assembles the bytes of synthetic documents in memory and writes them to disk for tests. Building
 * starts from one of the two factories, which lay down the header and set the byte order that
 * later decides the markers, separators and distances of the build records. The record methods
 * work out positions and leave the writing and growing to put, so calls chain and a later one
 * overwrites an earlier one where they overlap.
 */
#include "document_builder.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace paginox::testing {

namespace {
constexpr std::size_t headerSize = 48;
constexpr std::size_t byteOrderOffset = 24;
// The version fields are four bytes wide and unaligned: major fills offsets 29 to 32, minor 33 to
// 36.
constexpr std::size_t majorField = 29;
constexpr std::size_t minorField = 33;

// A 32-bit field holding a small value, in the given byte order.
std::string field(std::uint8_t value, bool bigEndian) {
    std::string bytes(4, '\0');
    // The other three bytes stay zero, so 13 becomes 00 00 00 0D in big-endian order and 0D 00 00
    // 00 in little-endian.
    bytes[bigEndian ? 3 : 0] = char(value);
    return bytes;
}

DocumentBuilder withHeader(DocumentBuilder builder, bool bigEndian, std::uint8_t major,
                           std::uint8_t minor) {
    // Sets the length to 48 first, as the fields below end at offset 36 and would leave the header
    // short.
    builder.resize(headerSize);
    builder.put(0, documentSignature).put(16, "DOCUMENT");
    builder.put(byteOrderOffset, std::string(1, bigEndian ? '\x02' : '\x01'));
    builder.put(majorField, field(major, bigEndian));
    builder.put(minorField, field(minor, bigEndian));
    return builder;
}
} // namespace

DocumentBuilder DocumentBuilder::bigEndian(std::uint8_t major, std::uint8_t minor) {
    return withHeader(DocumentBuilder(true), true, major, minor);
}

DocumentBuilder DocumentBuilder::littleEndian(std::uint8_t major, std::uint8_t minor) {
    return withHeader(DocumentBuilder(false), false, major, minor);
}

DocumentBuilder& DocumentBuilder::put(std::size_t offset, std::string_view bytes) {
    // Grows only when the bytes reach past the end: 3 bytes put at offset 10 of a 4-byte document
    // make it 13 long, with zeros at 4 to 9.
    if (bytes_.size() < offset + bytes.size())
        bytes_.resize(offset + bytes.size(), '\0');
    bytes_.replace(offset, bytes.size(), bytes);
    return *this;
}

DocumentBuilder& DocumentBuilder::resize(std::size_t n) {
    bytes_.resize(n, '\0');
    return *this;
}

std::string_view DocumentBuilder::separator() const {
    return bigEndian_ ? std::string_view("\x40\x09", 2) : std::string_view("\x09\x40", 2);
}

std::string_view DocumentBuilder::buildMarker() const {
    return bigEndian_ ? std::string_view("\x4E\x0D\x66\x0E\x30\x6A\x30", 7)
                      : std::string_view("\x4E\x0E\x66\x6A\x30\xE6\x30", 7);
}

DocumentBuilder& DocumentBuilder::buildRecord(std::size_t offset, std::uint8_t editionByte,
                                              std::string_view build, std::size_t infoLength) {
    // The edition byte is the 12th byte from the end of the info field (big-endian layout)
    // or the 13th (little-endian layout).
    const std::size_t bytesAfterEdition = bigEndian_ ? 11 : 12;
    // Without this check the unsigned subtraction below would wrap round and index far outside
    // info.
    if (infoLength <= bytesAfterEdition)
        throw std::invalid_argument("info field too short to hold the edition byte");
    std::string info(infoLength, 'x');
    // With the default 20 bytes, the edition byte lands at index 8 in big-endian order and 7 in
    // little-endian.
    info[infoLength - 1 - bytesAfterEdition] = char(editionByte);

    std::string record(buildMarker());
    record.append(separator()).append(info).append(separator()).append(build);
    return put(offset, record);
}

DocumentBuilder& DocumentBuilder::taggedBuild(std::size_t offset, std::uint8_t editionCode,
                                              std::string_view build) {
    const std::size_t codeDistance = bigEndian_ ? 12 : 14;
    if (offset < codeDistance)
        throw std::invalid_argument("no room for the edition code before the tag");
    put(offset - codeDistance, std::string(1, char(editionCode)));
    const char length = char(build.size());
    // The build string therefore starts at offset + 2 in big-endian order, after the length, and
    // at offset + 1 in little-endian, after the '@'.
    const std::string tag = bigEndian_ ? std::string{'@', length} : std::string{length, '@'};
    // The tag's '@' is at offset: the little-endian length byte lies before it.
    const std::size_t tagStart = bigEndian_ ? offset : offset - 1;
    return put(tagStart, tag + std::string(build));
}

std::filesystem::path DocumentBuilder::writeTo(const std::filesystem::path& dir,
                                               std::string_view name) const {
    const auto path = dir / std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes_.data(), std::streamsize(bytes_.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

TemporaryDirectory::TemporaryDirectory() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    path_ = std::filesystem::temp_directory_path() / ("paginox-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing, which in a destructor would
    // end the program.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace paginox::testing
