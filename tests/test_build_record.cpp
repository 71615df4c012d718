#include "build_record.h"
#include "pattern_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using paginox::ByteOrder;
using paginox::compareBuilds;
using paginox::dropImpossibleRecordTags;
using paginox::TagGroup;
using paginox::isWellFormedBuildAt;
using paginox::parseBuild;

namespace {

struct BuildCase {
    const char* build;
    bool wellFormed;
};

class WellFormedBuildTest : public ::testing::TestWithParam<BuildCase> {};

// Checked on its own, where only the build's bytes can be read, and followed by more bytes that
// could pass for a build, where the fast test reads 16 bytes at once.
TEST_P(WellFormedBuildTest, isFourGroupsOfDigitsAndAtMostOneLetter) {
    const std::string build = GetParam().build;
    EXPECT_EQ(parseBuild(build).has_value(), GetParam().wellFormed);
    EXPECT_EQ(isWellFormedBuildAt(build, 0, build.size()), GetParam().wellFormed);
    for (const char* after : {"1.2.3.4.5.6.7.8.9", "..........", "aaaaaaaaaaaaaaaa"}) {
        const std::string text = "@" + build + after;
        EXPECT_EQ(isWellFormedBuildAt(text, 1, build.size()), GetParam().wellFormed) << after;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, WellFormedBuildTest,
    ::testing::Values(BuildCase{"8.0.0.370", true}, BuildCase{"13.1.0.76", true},
                      BuildCase{"4.0.5.1", true}, BuildCase{"7.0.0.284D", true},
                      BuildCase{"19.10.100.123", true}, BuildCase{"19.0.0.151z", true},
                      BuildCase{"123456.7.8.9012345", true}, BuildCase{"8.0.0", false},
                      BuildCase{"8.0.0.", false}, BuildCase{".8.0.0.1", false},
                      BuildCase{"8..0.0.1", false}, BuildCase{"8.0.0.1.5", false},
                      BuildCase{"8.0.0.1DD", false}, BuildCase{"8.0.0.D", false},
                      BuildCase{"8.0.0.1 ", false}, BuildCase{"8.0.0.15:", false},
                      BuildCase{"8.0.0.1\xB1", false}, BuildCase{"8.0.0.1@", false},
                      BuildCase{"8.0.0.1[", false}, BuildCase{"", false}));

struct OrderCase {
    const char* lower;
    const char* higher;
};

class BuildOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BuildOrderTest, comparesNumbersNotText) {
    const auto lower = parseBuild(GetParam().lower);
    const auto higher = parseBuild(GetParam().higher);
    ASSERT_TRUE(lower && higher);
    EXPECT_LT(compareBuilds(*lower, *higher), 0);
    EXPECT_GT(compareBuilds(*higher, *lower), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BuildOrderTest,
    ::testing::Values(OrderCase{"13.1.0.9", "13.1.0.76"}, OrderCase{"13.0.9.1", "13.1.0.0"},
                      OrderCase{"9.9.9.9", "10.0.0.0"}, OrderCase{"19.0.0.0099", "19.0.0.100"},
                      OrderCase{"19.0.0.99999999999999999999", "19.0.0.100000000000000000000"}));

TEST(BuildOrderTest, ignoresTheLetterAndLeadingZeros) {
    EXPECT_EQ(compareBuilds(*parseBuild("7.0.0.284D"), *parseBuild("7.0.0.284")), 0);
    EXPECT_EQ(compareBuilds(*parseBuild("7.00.0.0284"), *parseBuild("7.0.0.284")), 0);
}

bool processorLooksAt64TagsAtOnce() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
#else
    return false;
#endif
}

// Tags of every kind, at random: records, almost-builds that end in a byte no build ends in,
// lengths too short, and lengths reaching far beyond the group.
class RecordTagFilterTest : public ::testing::TestWithParam<ByteOrder> {};

TEST_P(RecordTagFilterTest, dropsOnlyTagsThatCannotBeginARecord) {
    const bool bigEndian = GetParam() == ByteOrder::BigEndian;
    const auto tag = [bigEndian](char length, const std::string& build) {
        return bigEndian ? std::string("@") + length + build : std::string(1, length) + "@" + build;
    };
    const std::vector<std::string> pieces = {
        tag(10, "19.0.0.151"), tag(11, "19.0.0.151z"), tag(10, "19.0.0.15:"),
        tag(10, "19.0.0.15@"), tag(5, "19.0."),        tag(10, "19.0.0.1.5"),
        tag(char(200), "19.0.0.151"), tag(13, "19.10.100.123"), "x", "\x0A"};
    std::mt19937 random(20261213);
    std::string text;
    while (text.size() < 3000)
        text += pieces[random() % pieces.size()];

    // Little-endian: length, '@', build. Big-endian: '@', length, build.
    std::vector<TagGroup> groups;
    for (std::size_t markAt = 1; markAt + 5 < text.size(); ++markAt) {
        if (text[markAt] != '@' || text.compare(markAt + (bigEndian ? 2 : 1), 3, "19.") != 0)
            continue;
        const std::size_t start = markAt - markAt % 64;
        if (groups.empty() || groups.back().start != start)
            groups.push_back({start, 0});
        groups.back().tags |= std::uint64_t(1) << (markAt - start);
    }
    const std::vector<TagGroup> before = groups;
    dropImpossibleRecordTags(text, groups, GetParam(), 8);

    const bool dropsAtOnce = processorLooksAt64TagsAtOnce();
    ASSERT_EQ(groups.size(), before.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ASSERT_EQ(groups[g].tags & ~before[g].tags, 0u);
        for (std::uint64_t tags = before[g].tags; tags; tags &= tags - 1) {
            const std::size_t markAt = before[g].start + paginox::lowestBitOf(tags);
            const bool kept = groups[g].tags >> (markAt - before[g].start) & 1;
            const auto length = static_cast<unsigned char>(text[bigEndian ? markAt + 1 : markAt - 1]);
            const std::size_t buildAt = markAt + (bigEndian ? 2 : 1);
            if (isWellFormedBuildAt(text, buildAt, length)) {
                EXPECT_TRUE(kept) << "a record at " << markAt;
            }
            const bool nearEnds = before[g].start < 1 || before[g].start + 128 > text.size();
            const bool implausibleEnd =
                length < 8 || (buildAt + length <= text.size() && length < 60 &&
                               std::string(":@").find(text[buildAt + length - 1]) != std::string::npos);
            if (dropsAtOnce && !nearEnds && implausibleEnd) {
                EXPECT_FALSE(kept) << "a tag at " << markAt << " that cannot begin a record";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, RecordTagFilterTest,
                         ::testing::Values(ByteOrder::LittleEndian, ByteOrder::BigEndian));

} // namespace
