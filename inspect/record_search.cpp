#include "record_search.h"

#include "build_record.h"
#include "pair_search.h"

#include <algorithm>

namespace paginox {

namespace {

constexpr char tagMark = '@';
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
    anchor_ = {majorDigits_.back(), '.'};
    if (minor)
        minorDigits_ = std::to_string(*minor);
}

void BuildRecordSearch::search(std::string_view text, std::uint64_t textStart, bool lastPiece) {
    // An anchor is examined once the text holds everything its record can reach.
    const std::size_t reach = longestBuild + 1;
    const std::size_t limit =
        lastPiece ? text.size() : (text.size() > reach ? text.size() - reach : 0);
    std::size_t from = std::size_t(std::max(searchedUpTo_, textStart) - textStart);
    const std::vector<std::string_view> anchors{anchor_};
    while (from < limit) {
        const std::size_t found = findFirstPair(text, from, limit, anchors);
        if (found == std::string_view::npos)
            break;
        consider(text, found);
        from = found + 1;
    }
    searchedUpTo_ = std::max(searchedUpTo_, textStart + limit);
}

void BuildRecordSearch::consider(std::string_view text, std::size_t anchorAt) {
    const std::size_t digitsBefore = majorDigits_.size() - 1;
    if (anchorAt < digitsBefore + 2)
        return;
    const std::size_t buildAt = anchorAt - digitsBefore;
    if (text.compare(buildAt, majorDigits_.size(), majorDigits_) != 0)
        return;
    const bool bigEndian = byteOrder_ == ByteOrder::BigEndian;
    const std::size_t markAt = bigEndian ? buildAt - 2 : buildAt - 1;
    const auto length = static_cast<unsigned char>(text[bigEndian ? buildAt - 1 : buildAt - 2]);
    if (text[markAt] != tagMark || length > text.size() - buildAt)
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
