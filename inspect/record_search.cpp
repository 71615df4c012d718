/*
 * Scans a document piece by piece for the '@' tags of build records and keeps the builds that may
 * name the saving release. Each search call settles which offsets are still to be examined,
 * gathers possible tags into tagGroups_, and hands them to considerTags, which tests the cheap
 * facts first and passes survivors to consider. From there a build goes either to the collection
 * of all builds or to the newest-record keepers. searchedUpTo_ carries the progress from one piece
 * to the next, so pieces must arrive in document order, and results count only after the last one.
 */
#include "record_search.h"

#include "build_record.h"

#include <algorithm>

namespace paginox {

namespace {

// The length is stored in a single byte, so no build can be longer.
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

// The first number of a well-formed build, or -1 when it is too long to be a major.
int majorNumberOf(std::string_view build) {
    const std::string_view digits = build.substr(0, build.find('.'));
    // Four digits give at most 9999, so the sum below cannot overflow.
    if (digits.size() > 4)
        return -1;
    int major = 0;
    for (const char digit : digits)
        major = major * 10 + (digit - '0');
    return major;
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
    // Must follow each change of record_, because the next offer compares against these numbers
    // rather than parsing the kept build again.
    numbers_ = *parseBuild(record_->build);
}

bool BuildRecordSearch::EveryRecord::InVersionOrder::operator()(const std::string& a,
                                                                const std::string& b) const {
    return compareBuilds(*parseBuild(a), *parseBuild(b)) < 0;
}

void BuildRecordSearch::EveryRecord::offer(std::string_view build, Edition edition) {
    if (edition != Edition::Macintosh && edition != Edition::Windows)
        return;
    // emplace leaves an existing entry alone, which is what keeps the edition of a build's first
    // record.
    records_.emplace(std::string(build), edition);
    // One offer adds at most one entry, so dropping one restores the bound. The first entry is the
    // lowest build, which may be the one just added.
    if (records_.size() > most)
        records_.erase(records_.begin());
}

std::vector<BuildRecord> BuildRecordSearch::EveryRecord::inVersionOrder() const {
    std::vector<BuildRecord> records;
    for (const auto& [build, edition] : records_)
        records.push_back({build, edition});
    return records;
}

BuildRecordSearch BuildRecordSearch::everyBuild(ByteOrder byteOrder, int firstMajor, int lastMajor,
                                                std::size_t majorLength, SearchWidth width) {
    return BuildRecordSearch(byteOrder, EveryMajor{firstMajor, lastMajor}, majorLength, width);
}

BuildRecordSearch::BuildRecordSearch(ByteOrder byteOrder, EveryMajor majors,
                                     std::size_t majorLength, SearchWidth width)
    : byteOrder_(byteOrder), layout_(tagLayoutFor(byteOrder, std::string(majorLength, '0'))),
      tags_(width), tagsAtOnce_(width == SearchWidth::Avx512 && looksAtTagsAtOnce()),
      everyMajor_(majors) {
    // Any digits may stand for the major: the tag's '@' and the major's dot are searched for.
    layout_.anyByte |= ((1u << majorLength) - 1) << layout_.buildAt;
    // Has to come after the mask is widened, since the matcher is given anyByte here. Big-endian
    // with two digits, the mask is 0b10 | 0b11 << 2 = 0b1110, leaving only '@' and the dot to
    // match.
    addTagTo(tags_);
}

BuildRecordSearch::BuildRecordSearch(ByteOrder byteOrder, int major, std::optional<int> minor,
                                     SearchWidth width)
    : byteOrder_(byteOrder), majorDigits_(std::to_string(major)),
      layout_(tagLayoutFor(byteOrder, majorDigits_)), tags_(width),
      tagsAtOnce_(width == SearchWidth::Avx512 && looksAtTagsAtOnce()) {
    addTagTo(tags_);
    // to_string writes no leading zeros, which is why minorNumberOf strips them before the two are
    // compared.
    if (minor)
        minorDigits_ = std::to_string(*minor);
}

std::size_t BuildRecordSearch::addTagTo(PatternMatcher& matcher) const {
    return lowestBitOf(matcher.add(layout_.pattern, layout_.anyByte));
}

BuildRecordSearch::TagRange BuildRecordSearch::unexaminedTags(std::string_view text,
                                                              std::uint64_t textStart,
                                                              bool lastPiece) const {
    // A tag is examined once the text holds everything its record can reach.
    const std::size_t reach = 2 + longestBuild;
    // A first piece of 1024 bytes is examined up to 1024 - 257 = 767. The next repeats 320 bytes
    // and so starts at 704, and its first unexamined tag is at 767 - 704 = 63, with 63 bytes
    // before it for the length and edition code.
    return {std::size_t(std::max(searchedUpTo_, textStart) - textStart),
            lastPiece ? text.size() : (text.size() > reach ? text.size() - reach : 0)};
}

void BuildRecordSearch::search(std::string_view text, std::uint64_t textStart, bool lastPiece) {
    const auto [from, limit] = unexaminedTags(text, textStart, lastPiece);
    tagGroups_.clear();
    if (from < limit) {
        // Near the end of text, every tag is found and checked one by one.
        const std::size_t rest =
            findPossibleRecordTags(text, from, limit, layout_, tagGroups_, tagsAtOnce_);
        tagsFound_.clear();
        // Takes over at the offset where the look at whole groups stopped, so nothing between from
        // and limit is left out.
        tags_.findAll(text, rest, limit, tagsFound_);
        for (const auto& group : tagsFound_)
            tagGroups_.push_back({group.start, group.found[0]});
    }
    considerTags(text, textStart + limit);
}

void BuildRecordSearch::search(std::string_view text, std::uint64_t textStart, bool lastPiece,
                               const std::vector<PatternMatcher::Group>& found,
                               std::size_t tagIndex) {
    const auto [from, limit] = unexaminedTags(text, textStart, lastPiece);
    tagGroups_.clear();
    for (const auto& group : found) {
        // Leaving the loop here relies on the groups being in ascending order.
        if (group.start >= limit)
            break;
        // The matcher has searched all of text, including the repeated bytes, so offsets examined
        // with the previous piece are masked out.
        const std::uint64_t tags = group.found[tagIndex] & offsetsWithin(group.start, from, limit);
        if (tags)
            tagGroups_.push_back({group.start, tags});
    }
    // This only thins out the tags; considerTags checks whatever is left, so the outcome does not
    // depend on it.
    if (tagsAtOnce_)
        dropImpossibleRecordTags(text, tagGroups_, layout_);
    considerTags(text, textStart + limit);
}

void BuildRecordSearch::considerTags(std::string_view text, std::uint64_t examinedEnd) {
    for (const auto& group : tagGroups_) {
        // Each round clears the lowest set bit, so tags are taken in document order, on which
        // keeping the first record of a build depends. In a group at 64, 0b10100 gives offsets 66
        // and 68.
        for (std::uint64_t tags = group.tags; tags; tags &= tags - 1) {
            const std::size_t markAt = group.start + lowestBitOf(tags);
            const std::ptrdiff_t lengthAt = std::ptrdiff_t(markAt) + layout_.lengthAt;
            const std::size_t buildAt = markAt + layout_.buildAt;
            // Little-endian, the length lies before the '@' and may fall outside text. The test of
            // buildAt keeps the subtraction from text.size() below from wrapping around.
            if (lengthAt < 0 || std::size_t(lengthAt) >= text.size() || buildAt > text.size())
                continue;
            const auto length = static_cast<unsigned char>(text[std::size_t(lengthAt)]);
            // Most tags that begin no record are told by the length or the last byte of their
            // build, which cost far less to look at than the whole build.
            if (length > text.size() - buildAt || length < layout_.shortestBuild ||
                !mayEndBuild(text[buildAt + length - 1]))
                continue;
            consider(text, markAt, buildAt, length);
        }
    }
    // A short piece can end its range before what is already done; taking the maximum keeps the
    // mark from moving back.
    searchedUpTo_ = std::max(searchedUpTo_, examinedEnd);
}

void BuildRecordSearch::consider(std::string_view text, std::size_t markAt, std::size_t buildAt,
                                 std::size_t length) {
    if (!isWellFormedBuildAt(text, buildAt, length))
        return;
    const std::string_view build = text.substr(buildAt, length);

    // Each text repeats enough of the one before that the edition code lies within it,
    // unless it would lie before the start of the document, where there is none.
    Edition edition = Edition::NotUnderstood;
    const std::size_t distance = editionCodeDistance(byteOrder_);
    if (markAt >= distance)
        edition = editionForCode(static_cast<unsigned char>(text[markAt - distance]));

    if (everyMajor_) {
        const int major = majorNumberOf(build);
        if (major >= everyMajor_->first && major <= everyMajor_->last)
            everyRecord_.offer(build, edition);
        return;
    }
    ofMajor_.offer(build, edition);
    if (minorNumberOf(build, majorDigits_.size()) == minorDigits_)
        ofMinor_.offer(build, edition);
}

std::optional<BuildRecord> BuildRecordSearch::newest() const {
    return ofMinor_.record() ? ofMinor_.record() : ofMajor_.record();
}

std::vector<BuildRecord> BuildRecordSearch::builds() const {
    return everyRecord_.inVersionOrder();
}

EveryBuildSearch::EveryBuildSearch(ByteOrder byteOrder, int firstMajor, int lastMajor,
                                   SearchWidth width) {
    int lowest = 1;
    for (std::size_t length = 1; lowest <= lastMajor; ++length, lowest *= 10) {
        const int first = std::max(firstMajor, lowest);
        const int last = std::min(lastMajor, lowest * 10 - 1);
        // For majors 3 to 21 this makes two searches, 3 to 9 and 10 to 21. Lengths without a major
        // in range, such as one digit when firstMajor is 12, are skipped.
        if (first <= last)
            searches_.push_back(
                BuildRecordSearch::everyBuild(byteOrder, first, last, length, width));
    }
}

void EveryBuildSearch::search(std::string_view text, std::uint64_t textStart, bool lastPiece) {
    for (BuildRecordSearch& search : searches_)
        search.search(text, textStart, lastPiece);
}

std::vector<BuildRecord> EveryBuildSearch::builds() const {
    // A longer first number is a higher one.
    std::vector<BuildRecord> builds;
    // The searches cover separate ranges of majors, so joining their results brings in no
    // duplicates.
    for (const BuildRecordSearch& search : searches_)
        for (BuildRecord& build : search.builds())
            builds.push_back(std::move(build));
    return builds;
}

bool searchToTheEnd(PieceReader& reader, BuildRecordSearch& records, const YieldPoint& yieldPoint) {
    while (const auto piece = reader.next()) {
        records.search(piece->text, piece->textStart, piece->last);
        // After the last piece the yield point is not asked, so a finished search is never
        // reported as stopped. After false, the records cover only part of the document.
        if (yieldPoint && !piece->last && !yieldPoint())
            return false;
    }
    return true;
}

} // namespace paginox
