#include "document_builder.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace paginox::testing {

namespace {
constexpr std::size_t headerSize = 48;
constexpr std::size_t byteOrderOffset = 24;
constexpr std::size_t littleEndianVersionOffset = 29;
constexpr std::size_t bigEndianVersionOffset = 32;
constexpr std::size_t cs55Offset = 33;

DocumentBuilder withHeader(DocumentBuilder builder, std::uint8_t byteOrder,
                           std::size_t versionOffset, std::uint8_t versionValue,
                           std::uint8_t cs55Byte) {
    builder.resize(headerSize);
    builder.put(byteOrderOffset, std::string(1, char(byteOrder)));
    builder.put(versionOffset, std::string(1, char(versionValue)));
    builder.put(cs55Offset, std::string(1, char(cs55Byte)));
    return builder;
}
} // namespace

DocumentBuilder DocumentBuilder::bigEndian(std::uint8_t versionValue, std::uint8_t cs55Byte) {
    return withHeader(DocumentBuilder(true), 0x02, bigEndianVersionOffset, versionValue, cs55Byte);
}

DocumentBuilder DocumentBuilder::littleEndian(std::uint8_t versionValue, std::uint8_t cs55Byte) {
    return withHeader(DocumentBuilder(false), 0x01, littleEndianVersionOffset, versionValue,
                      cs55Byte);
}

DocumentBuilder& DocumentBuilder::put(std::size_t offset, std::string_view bytes) {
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
    if (infoLength <= bytesAfterEdition)
        throw std::invalid_argument("info field too short to hold the edition byte");
    std::string info(infoLength, 'x');
    info[infoLength - 1 - bytesAfterEdition] = char(editionByte);

    std::string record(buildMarker());
    record.append(separator()).append(info).append(separator()).append(build);
    return put(offset, record);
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
    std::filesystem::remove_all(path_, ignored);
}

} // namespace paginox::testing
