#include "piece_reader.h"

#include <algorithm>
#include <cstring>

namespace paginox {

namespace {
constexpr std::size_t firstReadSize = 64 * 1024;
// The kernel copies a file's bytes fastest to the start of a page, so every read lands on one.
constexpr std::size_t alignment = 4096;
} // namespace

PieceReader::PieceReader(ReadOnlyFile& file, std::size_t carryLength, std::size_t largestRead)
    : file_(file), carryLength_(carryLength),
      lead_((carryLength + alignment - 1) / alignment * alignment), size_(file.size()),
      largestRead_(std::max<std::size_t>(largestRead, 1)),
      nextReadSize_(std::min(firstReadSize, largestRead_)) {}

void PieceReader::reserve(std::size_t readSize) {
    if (readSize <= readAreaSize_)
        return;
    auto storage = std::unique_ptr<char[]>(new char[alignment + lead_ + readSize]);
    const auto address = reinterpret_cast<std::uintptr_t>(storage.get());
    char* area = storage.get() + (alignment - address % alignment) % alignment + lead_;
    if (carried_)
        std::copy_n(readArea_ - carried_, carried_, area - carried_);
    storage_ = std::move(storage);
    readArea_ = area;
    readAreaSize_ = readSize;
}

std::optional<PieceReader::Piece> PieceReader::next() {
    std::optional<Piece> piece = read();
    if (piece && alsoSearch_)
        alsoSearch_(*piece);
    return piece;
}

std::optional<PieceReader::Piece> PieceReader::read() {
    if (readEnd_ >= size_)
        return std::nullopt;
    if (fresh_) {
        const std::size_t keep = std::min(carryLength_, carried_ + fresh_);
        std::memmove(readArea_ - keep, readArea_ + fresh_ - keep, keep);
        carried_ = keep;
    }
    reserve(nextReadSize_);
    if (readEnd_ >= dataEnd_) {
        // The system is asked where data and holes lie only at the start and where a hole
        // begins, not before every read.
        const std::uint64_t dataStart = file_.dataFrom(readEnd_);
        dataEnd_ = std::max(file_.holeFrom(dataStart), readEnd_ + 1);
        if (dataStart - readEnd_ > 2 * lead_) {
            // A hole reads as zeros. Its first bytes stand for the rest, which hold nothing any
            // search looks for; its last bytes are zeros as well, to be carried into what
            // follows.
            const std::size_t shown = 2 * lead_;
            reserve(shown);
            std::fill_n(readArea_, shown, '\0');
            const Piece piece{std::string_view(readArea_ - carried_, carried_ + shown),
                              readEnd_ - carried_, carried_, dataStart >= size_};
            readEnd_ = dataStart;
            fresh_ = shown;
            return piece;
        }
    }
    const std::size_t want =
        std::size_t(std::min<std::uint64_t>(nextReadSize_, std::min(size_, dataEnd_) - readEnd_));
    const std::size_t got = file_.readAt(readEnd_, readArea_, want);
    if (got < want) {
        // The document shrank while it was read: it now ends here.
        size_ = readEnd_ + got;
    }
    const Piece piece{std::string_view(readArea_ - carried_, carried_ + got), readEnd_ - carried_,
                      carried_, readEnd_ + got >= size_};
    readEnd_ += got;
    fresh_ = got;
    nextReadSize_ = std::min(nextReadSize_ * 2, largestRead_);
    return piece;
}

} // namespace paginox
