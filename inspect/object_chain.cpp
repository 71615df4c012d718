/*
 * Walks the objects stored one after another behind a document's file pages, reading through one
 * window of the file that moves as needed. The constructor works out from the current master page
 * where the first object starts, and next() checks the header at at_ and the matching trailer
 * before stepping past both. endWith records how the walk ended, and from then on next() returns
 * nothing.
 */
#include <paginox/object_chain.h>

#include "header_probe.h"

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
    // Runs from the highest byte down, so 10 02 00 00 gives 0x210, or 528.
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

// The view points into window_, so a later read that refills the window invalidates it. It comes
// out shorter than asked for at the file's end or when length exceeds windowSize, so callers check
// its size.
std::string_view WindowReader::read(std::uint64_t offset, std::size_t length) {
    length = std::min(length, windowSize);
    if (offset >= size())
        return {};
    const std::uint64_t end = std::min<std::uint64_t>(offset + length, size());
    if (offset < windowStart_ || end > windowStart_ + window_.size()) {
        window_.resize(windowSize);
        window_.resize(file_.readAt(offset, window_.data(), window_.size()));
        windowStart_ = offset;
    }
    const std::size_t from = std::size_t(offset - windowStart_);
    return std::string_view(window_).substr(from, std::size_t(end - offset));
}

ObjectChain::ObjectChain(WindowReader& reader) : reader_(reader) {
    const std::string_view start = reader_.read(0, masterPagesSize);
    if (!probeHeader(start).isDocument) {
        done_ = true;
        return;
    }
    masterPage_ = currentMasterPage(start);
    if (!masterPage_ || reader_.size() < masterPagesSize ||
        reader_.size() < filePagesEnd(*masterPage_)) {
        masterPage_.reset();
        endWith(Completeness::ShorterThanFilePages);
        return;
    }
    at_ = std::max<std::uint64_t>(filePagesEnd(*masterPage_), masterPagesSize);
}

std::optional<DocumentObject> ObjectChain::next() {
    if (done_)
        return std::nullopt;
    const std::string_view header = reader_.read(at_, objectHeaderSize);
    if (header.size() < objectHeaderSize || header.substr(0, headerMark.size()) != headerMark) {
        endWith(startsCutObject() ? Completeness::ObjectCutShort : Completeness::Complete);
        return std::nullopt;
    }
    DocumentObject object;
    object.offset = at_;
    object.streamOffset = at_ + objectHeaderSize;
    // Copied, because reading the trailer may refill the window that header points into.
    const std::string fields(header.substr(headerMark.size(), fieldsSize));
    object.streamLength = littleEndian32(std::string_view(fields).substr(streamLengthField));
    const std::uint64_t trailerAt = object.streamOffset + object.streamLength;
    const std::string_view trailer = reader_.read(trailerAt, objectTrailerSize);
    if (trailer.size() < objectTrailerSize) {
        // The file ends before the trailer does: the object is still handed out, and the following
        // call returns nothing.
        endWith(Completeness::ObjectCutShort);
        return object;
    }
    object.whole = trailer.substr(0, trailerMark.size()) == trailerMark &&
                   trailer.substr(trailerMark.size()) == fields;
    if (!object.whole) {
        // A header whose trailer does not match is left over from an earlier save.
        endWith(Completeness::Complete);
        return std::nullopt;
    }
    at_ = trailerAt + objectTrailerSize;
    return object;
}

void ObjectChain::endWith(Completeness completeness) {
    done_ = true;
    end_ = completeness;
}

// Only a remainder shorter than a full header can be a cut object: 5 bytes left that equal the
// mark's first 5 count as one, while 0 bytes left do not and the chain is complete.
bool ObjectChain::startsCutObject() {
    const std::string_view bytes = reader_.read(at_, objectHeaderSize);
    const std::size_t compared = std::min(bytes.size(), headerMark.size());
    return bytes.size() < objectHeaderSize && compared > 0 &&
           bytes.substr(0, compared) == headerMark.substr(0, compared);
}

} // namespace paginox
