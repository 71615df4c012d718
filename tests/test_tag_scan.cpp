#include "build_record.h"
#include "pattern_search.h"
#include "tag_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

using paginox::ByteOrder;
using paginox::TagGroup;
using paginox::TagLayout;

namespace {

// The tag of a record in the layout, with its length and build.
std::string tag(const TagLayout& layout, char length, const std::string& build) {
    return layout.lengthAt < 0 ? std::string(1, length) + "@" + build
                               : std::string("@") + length + build;
}

// Tags of every kind at random, for the major 19: records, the shortest and one reaching far
// beyond a group among them, almost-builds wrong in their last byte or anywhere else, lengths
// too short, lengths reaching far beyond a group, and a major without its dot.
std::string randomTags(const TagLayout& layout, std::mt19937& random) {
    const auto tag = [&layout](char length, const std::string& build) {
        return ::tag(layout, length, build);
    };
    const std::vector<std::string> pieces = {tag(10, "19.0.0.151"),
                                             tag(8, "19.0.0.1"),
                                             tag(100, "19.0.0." + std::string(93, '1')),
                                             tag(11, "19.0.0.151z"),
                                             tag(13, "19.10.100.123"),
                                             tag(10, "19.0.0.15:"),
                                             tag(10, "19:0.0.151"),
                                             tag(10, "19.0.0.15@"),
                                             tag(5, "19.0."),
                                             tag(10, "19.0.0.1.5"),
                                             tag(10, "19.0..0.15"),
                                             tag(10, "19..0.0.15"),
                                             tag(10, "19.0.0.151."),
                                             tag(11, "19.0.0.15zz"),
                                             tag(10, "19.0.0.Z15"),
                                             tag(10, "19.0.0.1 5"),
                                             tag(9, "19.0.0.1."),
                                             tag(11, "19.0.0.\xB1"
                                                     "5"),
                                             tag(10, "19.0.0.15\xB9"),
                                             tag(8, "19.0.0.z"),
                                             tag(8, "19.0..15"),
                                             tag(8, "19..0.15"),
                                             tag(char(200), "19.0.0.151"),
                                             "x",
                                             "\x0A",
                                             "."};
    std::string text;
    while (text.size() < 3000)
        text += pieces[random() % pieces.size()];
    return text;
}

// Every '@' of a tag in text, found one offset at a time.
std::vector<std::size_t> everyTag(std::string_view text, const TagLayout& layout) {
    paginox::PatternMatcher matcher(paginox::PatternMatcher::Width::Portable);
    matcher.add(layout.pattern, layout.anyByte);
    std::vector<std::size_t> tags;
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (matcher.matchesAt(text, at, 0))
            tags.push_back(at);
    }
    return tags;
}

std::set<std::size_t> tagsIn(const std::vector<TagGroup>& groups) {
    std::set<std::size_t> tags;
    for (const auto& group : groups) {
        for (std::uint64_t bits = group.tags; bits; bits &= bits - 1)
            tags.insert(group.start + paginox::lowestBitOf(bits));
    }
    return tags;
}

class RecordTagTest : public ::testing::TestWithParam<ByteOrder> {
protected:
    const TagLayout layout = paginox::tagLayoutFor(GetParam(), "19");

    // Of the tags in [from, to), those kept must include every record. Where the processor
    // looks at 64 tags at once, no other whose build ends within reach of the look may be kept;
    // after the portable look, none too short or whose build ends in a byte no build ends in.
    void checkKept(std::string_view text, std::size_t from, std::size_t to,
                   const std::set<std::size_t>& kept, bool atOnce = true) {
        const std::vector<std::size_t> tags = everyTag(text, layout);
        for (const std::size_t markAt : kept) {
            EXPECT_TRUE(markAt >= from && markAt < to &&
                        std::binary_search(tags.begin(), tags.end(), markAt))
                << "kept " << markAt << ", not a tag there";
        }
        for (const std::size_t markAt : tags) {
            if (markAt < from || markAt >= to)
                continue;
            const auto length = static_cast<unsigned char>(text[markAt + layout.lengthAt]);
            const std::size_t buildAt = markAt + layout.buildAt;
            const bool isKept = kept.count(markAt) > 0;
            if (paginox::isWellFormedBuildAt(text, buildAt, length)) {
                EXPECT_TRUE(isKept) << "a record at " << markAt;
            }
            const bool nearEnds = markAt < 64 || markAt + 128 + 64 > text.size();
            if (atOnce && paginox::looksAtTagsAtOnce() && !nearEnds && length < 60 &&
                !paginox::isWellFormedBuildAt(text, buildAt, length)) {
                EXPECT_FALSE(isKept) << "a tag at " << markAt << " that cannot begin a record";
            }
            const bool endsWithinText = buildAt + length + 64 <= text.size();
            if (!(atOnce && paginox::looksAtTagsAtOnce()) && endsWithinText &&
                (length < layout.shortestBuild ||
                 !paginox::mayEndBuild(text[buildAt + length - 1]))) {
                EXPECT_FALSE(isKept) << "a tag at " << markAt << " too short or ending badly";
            }
        }
    }
};

TEST_P(RecordTagTest, searchKeepsEveryRecordAndNoTagThatCannotBeginOne) {
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "64 tags at once where the processor can" : "portable look");
        std::mt19937 random(20261214);
        for (int round = 0; round < 20; ++round) {
            const std::string text = randomTags(layout, random);
            const std::size_t from = random() % 100;
            const std::size_t to = text.size() - random() % 100;
            std::vector<TagGroup> groups;
            const std::size_t rest =
                paginox::findPossibleRecordTags(text, from, to, layout, groups, atOnce);
            ASSERT_LE(rest, to);
            ASSERT_GE(rest + 128 + 64, std::min(to + 128 + 64, text.size())) << "stopped early";
            checkKept(text, from, rest, tagsIn(groups), atOnce);
        }
    }
}

// Almost-builds of one length, as a document of near misses holds, and records of other lengths
// among them in the same groups of 64 offsets: the portable look takes the tags of each length
// apart.
TEST_P(RecordTagTest, portableLookKeepsRecordsAmongAlmostBuildsOfAnotherLength) {
    std::string text;
    std::set<std::size_t> records;
    for (int i = 0; i < 40; ++i) {
        const bool record = i % 7 == 3;
        const std::string next =
            record ? (i % 2 ? tag(layout, 13, "19.10.100.123") : tag(layout, 8, "19.0.0.1"))
                   : tag(layout, 10, "19.0.0.15:");
        if (record)
            records.insert(text.size() + next.find('@'));
        text += next;
    }
    text += std::string(200, 'x');
    std::vector<TagGroup> groups;
    const std::size_t rest =
        paginox::findPossibleRecordTags(text, 0, text.size(), layout, groups, false);
    ASSERT_GE(rest, text.size() - 200);
    EXPECT_EQ(tagsIn(groups), records);
}

TEST_P(RecordTagTest, dropsOnlyTagsThatCannotBeginARecord) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 20; ++round) {
        const std::string text = randomTags(layout, random);
        std::vector<TagGroup> groups;
        for (const std::size_t markAt : everyTag(text, layout)) {
            const std::size_t start = markAt - markAt % 64;
            if (groups.empty() || groups.back().start != start)
                groups.push_back({start, 0});
            groups.back().tags |= std::uint64_t(1) << (markAt - start);
        }
        paginox::dropImpossibleRecordTags(text, groups, layout);
        checkKept(text, 0, text.size(), tagsIn(groups));
    }
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, RecordTagTest,
                         ::testing::Values(ByteOrder::LittleEndian, ByteOrder::BigEndian),
                         [](const auto& info) {
                             return info.param == ByteOrder::BigEndian ? "bigEndian"
                                                                       : "littleEndian";
                         });

} // namespace
