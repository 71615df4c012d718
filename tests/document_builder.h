#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace paginox::testing {

// Offsets of an InDesign document's layout, as the inspection reads them.
inline constexpr std::size_t scanStart = 40960;
inline constexpr std::size_t scanStep = 4096;
inline constexpr std::size_t scanBlockSize = 6144;

// The 16 bytes every InDesign document starts with.
inline constexpr std::string_view documentSignature("\x06\x06\xED\xF5\xD8\x1D\x46\xE5"
                                                    "\xBD\x31\xEF\xE7\xFE\x74\xB7\x1D",
                                                    16);

// Builds the bytes of a small synthetic InDesign document: a 48-byte header, then whatever
// the test places at given offsets, with zero bytes in between.
class DocumentBuilder {
public:
    // Header of the big-endian layout: the signature, "DOCUMENT", byte-order byte 0x02, and
    // the 32-bit major and minor versions at offsets 29 and 33, low byte last.
    static DocumentBuilder bigEndian(std::uint8_t major, std::uint8_t minor = 0);
    // Header of the little-endian layout: byte-order byte 0x01, low bytes first.
    static DocumentBuilder littleEndian(std::uint8_t major, std::uint8_t minor = 0);

    DocumentBuilder& put(std::size_t offset, std::string_view bytes);
    // Pads with zero bytes or truncates to exactly n bytes.
    DocumentBuilder& resize(std::size_t n);

    // Places a complete build record at offset: the build marker of the layout, a field
    // separator, an info field of infoLength bytes whose edition byte is editionByte, a second
    // separator and the build string. Returns *this; the document grows to hold the record.
    DocumentBuilder& buildRecord(std::size_t offset, std::uint8_t editionByte,
                                 std::string_view build, std::size_t infoLength = 20);

    // Places a build record whose tag's '@' lies at offset: the tag of the layout, the build,
    // and the edition code 14 bytes (little-endian) or 12 bytes (big-endian) before the '@'.
    DocumentBuilder& taggedBuild(std::size_t offset, std::uint8_t editionCode,
                                 std::string_view build);

    std::string_view separator() const;
    std::string_view buildMarker() const;
    const std::string& bytes() const { return bytes_; }

    // Writes the document to dir/name and returns its path.
    std::filesystem::path writeTo(const std::filesystem::path& dir, std::string_view name) const;

private:
    explicit DocumentBuilder(bool bigEndian) : bigEndian_(bigEndian) {}
    bool bigEndian_;
    std::string bytes_;
};

// A fresh, empty directory under the system's temporary directory, removed by the destructor.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace paginox::testing
