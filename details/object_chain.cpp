/*
 * Walks the objects that follow a document's file pages, one per call of next(), through a
 * buffered window on the file. The walk starts where the current master page says the pages end;
 * an object is a header, a stream and a trailer that must repeat the header's fields. Once done_
 * is set the walk is over, and end_ tells how the file ended, though without a master page the
 * constructor leaves it alone. Views from WindowReader::read point into its one buffer, so a later
 * read may invalidate them.
 */
#include "object_chain.h"

#include <algorithm>

namespace paginox {

namespace {

// clang-format off
constexpr std::string_view headerMark("\xDE\x39\x39\x79\x51\x88\x4B\x6C"
                                      "\x8E\x63\xEE\xF8\xAE\xE0\xDD\x38", 16);
constexpr std::string_view trailerMark("\xFD\xCE\xDB\x70\xF7\x86\x4B\x4F"
                                       "\xA4\xD3\xC7\x28\xB3\x41\x71\x06", 16);
// clang-format on
constexpr std::size_t fieldsSize = 16;
constexpr std::size_t streamLengthField = 8; // within the fields

std::uint32_t littleEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    // Takes the last byte first: 10 02 00 00 gives 0x0210, or 528. The test comes before the
    // decrement, so the unsigned index does not wrap; bytes must hold at least four.
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

bool allZero(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == 0; });
}

} // namespace

std::string_view WindowReader::read(std::uint64_t offset, std::size_t length) {
    length = std::min(length, windowSize);
    if (offset >= size())
        return {};
    const std::uint64_t end = std::min<std::uint64_t>(offset + length, size());
    // Refills from the asked offset unless the whole range is already held, so nearby reads
    // further on come from memory. Where the file yields fewer bytes, the view is shorter.
    if (offset < windowStart_ || end > windowStart_ + window_.size()) {
        window_.resize(windowSize);
        window_.resize(file_.readAt(offset, window_.data(), window_.size()));
        windowStart_ = offset;
    }
    const std::size_t from = std::size_t(offset - windowStart_);
    return std::string_view(window_).substr(from, std::size_t(end - offset));
}

ObjectChain::ObjectChain(WindowReader& reader)
    : reader_(reader), masterPage_(readCurrentMasterPage(reader.file())) {
    if (!masterPage_) {
        done_ = true;
        return;
    }
    at_ = filePagesEnd(*masterPage_);
    if (at_ > reader_.size()) {
        done_ = true;
        end_ = Completeness::ShorterThanFilePages;
    }
}

std::optional<DocumentObject> ObjectChain::next() {
    if (done_)
        return std::nullopt;
    const std::string_view header = reader_.read(at_, objectHeaderSize);
    if (header.size() < objectHeaderSize || header.substr(0, headerMark.size()) != headerMark) {
        done_ = true;
        end_ = endAt(at_);
        return std::nullopt;
    }
    DocumentObject object;
    object.offset = at_;
    object.streamOffset = at_ + objectHeaderSize;
    // Copied, as reading the trailer may refill the window that header points into.
    const std::string fields(header.substr(headerMark.size(), fieldsSize));
    object.streamLength = littleEndian32(std::string_view(fields).substr(streamLengthField));
    const std::uint64_t trailerAt = object.streamOffset + object.streamLength;
    const std::string_view trailer = reader_.read(trailerAt, objectTrailerSize);
    if (trailer.size() < objectTrailerSize) {
        done_ = true;
        end_ = Completeness::ObjectCutShort;
        return object;
    }
    object.whole = trailer.substr(0, trailerMark.size()) == trailerMark &&
                   trailer.substr(trailerMark.size()) == fields;
    if (!object.whole) {
        done_ = true;
        end_ = Completeness::ObjectChainBroken;
        return object;
    }
    // The trailer was read in full, so at_ stays within the file and endAt can subtract it from
    // the size without wrapping.
    at_ = trailerAt + objectTrailerSize;
    return object;
}

// Tells a cut header from zero padding and from anything else after the last object. No bytes at
// all count as zeros, so a file that stops right after an object is judged by its size alone.
Completeness ObjectChain::endAt(std::uint64_t offset) {
    const std::uint64_t size = reader_.size();
    const std::uint64_t rest = size - offset;
    const std::string_view bytes =
        reader_.read(offset, std::size_t(std::min<std::uint64_t>(rest, filePageSize)));
    // A header cut by the end of the file.
    if (rest < objectHeaderSize && !bytes.empty() &&
        headerMark.substr(0, std::min(bytes.size(), headerMark.size())) ==
            bytes.substr(0, headerMark.size()))
        return Completeness::ObjectCutShort;
    if (rest >= filePageSize || !allZero(bytes))
        return Completeness::ObjectChainBroken;
    return size % filePageSize == 0 ? Completeness::Complete : Completeness::PaddingCutShort;
}

} // namespace paginox
