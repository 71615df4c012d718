#pragma once

#include "build_record.h"
#include "pattern_search.h"
#include "piece_reader.h"
#include "tag_scan.h"

#include <paginox/inspection.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paginox {

// A build record: a tag of two bytes (the length n and '@', in the document's byte order) and
// n bytes of a well-formed build. Its edition code lies a few bytes before the tag.
struct BuildRecord {
    std::string build;
    Edition edition = Edition::NotUnderstood;
};

// Finds the build record of the release that last saved a document, among all records of the
// header's major version: the highest build of the header's minor version, else the highest
// of the major version. Fed the document front to back, piece by piece.
class BuildRecordSearch {
public:
    // How many bytes of the previous piece each piece must repeat before its new bytes, so
    // that records lying across the seam are found whole, edition code included. A whole
    // number of cache lines, so that a piece's text starts on one as its read area does.
    static constexpr std::size_t carryLength = 320;

    // The search compares at most as many offsets at once as width allows.
    BuildRecordSearch(ByteOrder byteOrder, int major, std::optional<int> minor,
                      SearchWidth width = PatternMatcher::widestAvailable());

    // A search that keeps every build whose first number, majorLength digits long, lies
    // between firstMajor and lastMajor and whose record tells the edition, instead of choosing
    // one.
    static BuildRecordSearch everyBuild(ByteOrder byteOrder, int firstMajor, int lastMajor,
                                        std::size_t majorLength, SearchWidth width);

    // Searches text, which starts at offset textStart of the document and repeats the last
    // carryLength bytes (or all, if fewer) of the previous text. The last piece of the
    // document is marked so: records near its end are only decided then.
    void search(std::string_view text, std::uint64_t textStart, bool lastPiece);

    // Adds the pattern of a record's tag to a matcher that searches for others as well, and
    // returns its index there.
    std::size_t addTagTo(PatternMatcher& matcher) const;

    // The same search, from what such a matcher has found in all of text: the tag is the
    // pattern of the given index.
    void search(std::string_view text, std::uint64_t textStart, bool lastPiece,
                const std::vector<PatternMatcher::Group>& found, std::size_t tagIndex);

    // The chosen record, once the last piece has been searched.
    std::optional<BuildRecord> newest() const;

    // For a search of every build: the distinct builds found, each with the edition of its
    // first record, in version order.
    std::vector<BuildRecord> builds() const;

private:
    struct EveryMajor {
        int first;
        int last;
    };
    BuildRecordSearch(ByteOrder byteOrder, EveryMajor majors, std::size_t majorLength,
                      SearchWidth width);

    // The offsets of text whose tags are still to be examined: from the first not yet examined
    // up to the limit, after which the rest of a tag's record may lie in the next piece.
    struct TagRange {
        std::size_t from;
        std::size_t limit;
    };
    TagRange unexaminedTags(std::string_view text, std::uint64_t textStart, bool lastPiece) const;
    // Examines the tags of tagGroups_; those before examinedEnd, a document offset, are done.
    void considerTags(std::string_view text, std::uint64_t examinedEnd);
    // Offers the build of the tag at markAt, which lies within text, if it is well-formed.
    void consider(std::string_view text, std::size_t markAt, std::size_t buildAt,
                  std::size_t length);

    ByteOrder byteOrder_;
    std::string majorDigits_;
    TagLayout layout_;
    PatternMatcher tags_; // the one pattern of a tag and the major version after it
    bool tagsAtOnce_;     // tags are looked at 64 at once
    std::vector<PatternMatcher::Group> tagsFound_;
    std::vector<TagGroup> tagGroups_; // the tags of a text still to be considered
    std::string minorDigits_;
    std::uint64_t searchedUpTo_ = 0; // document offset of the first tag not yet examined
    // The first record of the highest build offered: a later record of the same build takes
    // its place only when it tells the edition and the kept one does not.
    class NewestRecord {
    public:
        void offer(std::string_view build, Edition edition); // build is well-formed
        const std::optional<BuildRecord>& record() const { return record_; }

    private:
        std::optional<BuildRecord> record_;
        BuildNumbers numbers_; // of the kept build
    };
    NewestRecord ofMinor_;
    NewestRecord ofMajor_;

    // Every build, for a search of every build.
    class EveryRecord {
    public:
        void offer(std::string_view build, Edition edition); // build is well-formed
        std::vector<BuildRecord> inVersionOrder() const;

    private:
        // A hostile document could hold any number of builds; the oldest beyond this many are
        // dropped.
        static constexpr std::size_t most = 256;
        struct InVersionOrder {
            bool operator()(const std::string& a, const std::string& b) const;
        };
        std::map<std::string, Edition, InVersionOrder> records_;
    };
    std::optional<EveryMajor> everyMajor_;
    EveryRecord everyRecord_;
};

// Every build of the build records whose first number lies between firstMajor and lastMajor
// and whose record tells the edition: one search for each length the first number may have,
// so that each searches for tags as widely as a search of one major does.
class EveryBuildSearch {
public:
    EveryBuildSearch(ByteOrder byteOrder, int firstMajor, int lastMajor,
                     SearchWidth width = PatternMatcher::widestAvailable());

    // As BuildRecordSearch::search.
    void search(std::string_view text, std::uint64_t textStart, bool lastPiece);

    // The distinct builds found, each with the edition of its first record, in version order.
    std::vector<BuildRecord> builds() const;

private:
    std::vector<BuildRecordSearch> searches_; // by the length of the first number
};

// Feeds the rest of the document, from where the reader stands, to the search, calling
// yieldPoint between pieces. False when the yield point asked to stop.
bool searchToTheEnd(PieceReader& reader, BuildRecordSearch& records, const YieldPoint& yieldPoint);

} // namespace paginox
