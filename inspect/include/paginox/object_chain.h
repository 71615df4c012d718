#pragma once

#include <paginox/completeness.h>
#include <paginox/master_pages.h>
#include <paginox/read_only_file.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace paginox {

// Each object of a document: a 32-byte header (a 16-byte mark and four little-endian 32-bit
// fields: id, class, stream length, checksum), its stream, and a 32-byte trailer (another mark
// and the same four fields).
inline constexpr std::size_t objectHeaderSize = 32;
inline constexpr std::size_t objectTrailerSize = 32;

struct DocumentObject {
    std::uint64_t offset = 0; // of its header
    std::uint64_t streamOffset = 0;
    std::uint32_t streamLength = 0;
    bool whole = false; // its trailer lies in the file and matches the header
};

// Reads a file through a window of a few kilobytes, so that walking many small objects takes
// few reads, while a walk over a few large ones reads little more than their headers and
// trailers.
class WindowReader {
public:
    explicit WindowReader(ReadOnlyFile& file) : file_(file) {}

    // Up to length (at most windowSize) bytes from offset; fewer at the end of the file.
    std::string_view read(std::uint64_t offset, std::size_t length);

    std::uint64_t size() const { return file_.size(); }
    ReadOnlyFile& file() { return file_; }

    static constexpr std::size_t windowSize = masterPagesSize;

private:
    ReadOnlyFile& file_;
    std::string window_;
    std::uint64_t windowStart_ = 0;
};

// The objects that follow a document's file pages, one after the other, and how they end.
class ObjectChain {
public:
    // The chain of the document in file, after the file pages of its current master page;
    // empty, ending Unknown, when the file is no document, and ShorterThanFilePages when it is
    // too short for its master pages or its file pages.
    explicit ObjectChain(WindowReader& reader);

    // The next object, as long as they follow one another whole. An object the end of the
    // file cuts comes last, not whole; where the bytes after an object begin no object whose
    // trailer matches its header, nothing.
    std::optional<DocumentObject> next();

    // The document's current master page; absent when the file is no document or too short.
    const std::optional<MasterPage>& masterPage() const { return masterPage_; }

    // Once next() has returned nothing: whether the document lies whole in the file.
    Completeness end() const { return end_; }

private:
    void endWith(Completeness completeness);
    // Whether the bytes at at_, at most a header's worth, begin the header of an object that
    // the end of the file cuts.
    bool startsCutObject();

    WindowReader& reader_;
    std::optional<MasterPage> masterPage_;
    std::uint64_t at_ = 0;
    bool done_ = false;
    Completeness end_ = Completeness::Unknown;
};

} // namespace paginox
