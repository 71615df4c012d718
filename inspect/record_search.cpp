#include "record_search.h"

#include "build_record.h"

#include <algorithm>

namespace paginox {

namespace {

constexpr std::size_t longestBuild = 255;

// The second number of a well-formed build whose first number has the given length, without
// leading zeros.
std::string_view minorNumberOf(std::string_view build, std::size_t majorLength) {
    std::string_view minor = build.substr(majorLength + 1);
    minor = minor.substr(0, minor.find('.'));
    while (minor.size() > 1 && minor.front() == '0')
        minor.remove_prefix(1);
    return minor;
}

} // namespace

void BuildRecordSearch::NewestRecord::offer(std::string_view build, Edition edition) {
    if (record_) {
        // Documents repeat their records, so a build is most often the one already kept.
        const int order = build == record_->build ? 0 : compareBuilds(*parseBuild(build), numbers_);
        const bool tellsEdition = edition != Edition::NotUnderstood;
        if (order < 0 ||
            (order == 0 && (!tellsEdition || record_->edition != Edition::NotUnderstood)))
            return;
    }
    record_ = BuildRecord{std::string(build), edition};
    numbers_ = *parseBuild(record_->build);
}

BuildRecordSearch::BuildRecordSearch(ByteOrder byteOrder, int major, std::optional<int> minor)
    : byteOrder_(byteOrder), majorDigits_(std::to_string(major)) {
    addTagTo(tags_);
    if (minor)
        minorDigits_ = std::to_string(*minor);
}

std::size_t BuildRecordSearch::addTagTo(PatternMatcher& matcher) const {
    // The tag's '@' and, after the length in the big-endian layout, the major and its dot.
    const unsigned bit = byteOrder_ == ByteOrder::BigEndian
                             ? matcher.add(std::string("@?") + majorDigits_ + '.', 0b10)
                             : matcher.add(std::string("@") + majorDigits_ + '.');
    return lowestBitOf(bit);
}

void BuildRecordSearch::search(std::string_view text, std::uint64_t textStart, bool lastPiece) {
    tagsFound_.clear();
    tags_.findAll(text, std::size_t(std::max(searchedUpTo_, textStart) - textStart), text.size(),
                  tagsFound_);
    search(text, textStart, lastPiece, tagsFound_, 0);
}

void BuildRecordSearch::search(std::string_view text, std::uint64_t textStart, bool lastPiece,
                               const std::vector<PatternMatcher::Group>& found,
                               std::size_t tagIndex) {
    // A tag is examined once the text holds everything its record can reach.
    const std::size_t reach = 2 + longestBuild;
    const std::size_t limit =
        lastPiece ? text.size() : (text.size() > reach ? text.size() - reach : 0);
    const std::size_t from = std::size_t(std::max(searchedUpTo_, textStart) - textStart);    tagGroups_.clear();
    for (const auto& group : found) {
        if (group.start >= limit)
            break;
        const std::uint64_t tags =
            group.found[tagIndex] & group.offsetsFrom(from) & ~group.offsetsFrom(limit);
        if (tags)
            tagGroups_.push_back({group.start, tags});
    }
    // The major, its dot and three numbers of a digit each with their dots.
    dropImpossibleRecordTags(text, tagGroups_, byteOrder_, majorDigits_.size() + 6);
    for (const auto& group : tagGroups_) {
        for (std::uint64_t tags = group.tags; tags; tags &= tags - 1)
            consider(text, group.start + lowestBitOf(tags));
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
    if (!isWellFormedBuildAt(text, buildAt, length))
        return;
    const std::string_view build = text.substr(buildAt, length);

    // Each text repeats enough of the one before that the edition code lies within it,
    // unless it would lie before the start of the document, where there is none.
    Edition edition = Edition::NotUnderstood;
    const std::size_t distance = editionCodeDistance(byteOrder_);
    if (markAt >= distance)
        edition = editionForCode(static_cast<unsigned char>(text[markAt - distance]));

    ofMajor_.offer(build, edition);
    if (minorNumberOf(build, majorDigits_.size()) == minorDigits_)
        ofMinor_.offer(build, edition);
}

std::optional<BuildRecord> BuildRecordSearch::newest() const {
    return ofMinor_.record() ? ofMinor_.record() : ofMajor_.record();
}

} // namespace paginox
