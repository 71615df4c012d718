#include "record_search.h"

#include "build_record.h"

#include <algorithm>

namespace paginox {

namespace {

constexpr std::size_t longestBuild = 255;

// Keeps the first record of the highest build: a later record of the same build replaces it
// only when it tells the edition and the kept one does not.
void keepNewer(std::optional<BuildRecord>& kept, const BuildRecord& record,
               const BuildNumbers& numbers) {
    if (!kept) {
        kept = record;
        return;
    }
    const int order = compareBuilds(numbers, *parseBuild(kept->build));
    const bool tellsEdition = record.edition != Edition::NotUnderstood;
    if (order > 0 || (order == 0 && tellsEdition && kept->edition == Edition::NotUnderstood))
        kept = record;
}

} // namespace

BuildRecordSearch::BuildRecordSearch(ByteOrder byteOrder, int major, std::optional<int> minor)
    : byteOrder_(byteOrder), majorDigits_(std::to_string(major)) {
    // The tag's '@' and, after the length in the big-endian layout, the major and its dot.
    if (byteOrder == ByteOrder::BigEndian)
        tagPattern_ = tags_.add(std::string("@?") + majorDigits_ + '.', 0b10);
    else
        tagPattern_ = tags_.add(std::string("@") + majorDigits_ + '.');
    if (minor)
        minorDigits_ = std::to_string(*minor);
}

void BuildRecordSearch::search(std::string_view text, std::uint64_t textStart, bool lastPiece) {
    // A tag is examined once the text holds everything its record can reach.
    const std::size_t reach = 2 + longestBuild;
    const std::size_t limit =
        lastPiece ? text.size() : (text.size() > reach ? text.size() - reach : 0);
    std::size_t from = std::size_t(std::max(searchedUpTo_, textStart) - textStart);
    while (from < limit) {
        const std::size_t found = tags_.findFirst(text, from, limit, tagPattern_);
        if (found == std::string_view::npos)
            break;
        consider(text, found);
        from = found + 1;
    }
    searchedUpTo_ = std::max(searchedUpTo_, textStart + limit);
}

void BuildRecordSearch::consider(std::string_view text, std::size_t markAt) {
    // Little-endian: length, '@', build. Big-endian: '@', length, build.
    const bool bigEndian = byteOrder_ == ByteOrder::BigEndian;
    if (!bigEndian && markAt == 0)
        return;
    const std::size_t buildAt = bigEndian ? markAt + 2 : markAt + 1;
    const auto length = static_cast<unsigned char>(text[bigEndian ? markAt + 1 : markAt - 1]);
    if (length > text.size() - buildAt)
        return;
    const std::string_view build = text.substr(buildAt, length);
    const auto numbers = parseBuild(build);
    if (!numbers)
        return;

    BuildRecord record{std::string(build), Edition::NotUnderstood};
    // Each text repeats enough of the one before that the edition code lies within it,
    // unless it would lie before the start of the document, where there is none.
    const std::size_t distance = editionCodeDistance(byteOrder_);
    if (markAt >= distance)
        record.edition = editionForCode(static_cast<unsigned char>(text[markAt - distance]));

    keepNewer(ofMajor_, record, *numbers);
    if (numbers->parts[1] == minorDigits_)
        keepNewer(ofMinor_, record, *numbers);
}

std::optional<BuildRecord> BuildRecordSearch::newest() const {
    return ofMinor_ ? ofMinor_ : ofMajor_;
}

} // namespace paginox
