/*
 * Checks the two ways of recognising a build, parseBuild and isWellFormedBuildAt, against one
 * table, and then the order compareBuilds gives to parsed builds. The order is tested by number,
 * including numbers of many digits, with leading zeros and the closing letter left out of account.
 */
#include "build_record.h"

#include <gtest/gtest.h>

#include <string>

using paginox::compareBuilds;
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
        // The leading character puts the build at offset 1, so the position argument is tested
        // too. The length passed is still the build's own: what follows must not change the
        // verdict.
        const std::string text = "@" + build + after;
        EXPECT_EQ(isWellFormedBuildAt(text, 1, build.size()), GetParam().wellFormed) << after;
    }
}

// Several rejected endings are neighbours of accepted characters in ASCII: ':' follows '9', '@'
// precedes 'A' and '[' follows 'Z'. A range check that is off by one would let them through.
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
    // Both directions are checked, since a comparison could be right one way round and wrong the
    // other. The last pair has 20 and 21 digits, more than a 64-bit integer holds.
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

} // namespace
