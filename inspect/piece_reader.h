#pragma once

#include "read_only_file.h"

#include <paginox/inspection.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace paginox {

// Reads a document front to back in pieces that grow to 256 KiB, small enough that the several
// searches over a piece find it still in the processor's cache. Each piece lies in memory just
// after the last bytes of the one before, so that a search can find what lies across the seam.
class PieceReader {
public:
    static constexpr std::size_t largestReadSize = InspectionSettings().largestRead;

    // Pieces hold at most largestRead new bytes (at least 1): smaller ones put many seams into
    // a short document.
    PieceReader(ReadOnlyFile& file, std::size_t carryLength,
                std::size_t largestRead = largestReadSize);

    struct Piece {
        std::string_view text;   // up to carryLength bytes of the previous piece, then new bytes
        std::uint64_t textStart; // document offset of text's first byte
        std::size_t carried;     // how many bytes of text the previous piece held
        bool last;               // the document ends with this piece
    };

    // The next piece, or nothing once the document has been read to its end.
    std::optional<Piece> next();

    // Hands every piece read from now on to alsoSearch as well, before next returns it: a
    // second search then needs no second pass over the document.
    void shareWith(std::function<void(const Piece&)> alsoSearch) {
        alsoSearch_ = std::move(alsoSearch);
    }

    // Offset just after the last byte read.
    std::uint64_t readEnd() const { return readEnd_; }
    // The document's size: smaller than at opening if the document shrank while it was read.
    std::uint64_t size() const { return size_; }

private:
    std::optional<Piece> read();
    void reserve(std::size_t readSize);

    ReadOnlyFile& file_;
    std::size_t carryLength_;
    std::size_t lead_;
    std::uint64_t size_;
    std::uint64_t readEnd_ = 0;
    std::uint64_t dataEnd_ = 0; // where the next hole may begin, as far as known
    std::size_t carried_ = 0;
    std::size_t fresh_ = 0; // new bytes of the last piece
    std::size_t largestRead_;
    std::size_t nextReadSize_;
    std::unique_ptr<char[]> storage_;
    char* readArea_ = nullptr;
    std::size_t readAreaSize_ = 0;
    std::function<void(const Piece&)> alsoSearch_;
};

} // namespace paginox
