#include "pattern_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using paginox::PatternMatcher;

namespace {

using Width = PatternMatcher::Width;

// The patterns of one search: the two byte orders' build markers, field separators and record
// tags, the big-endian one with its length as any byte, and sets of one to four patterns of
// every length.
PatternMatcher matcherOf(Width width, int set) {
    PatternMatcher matcher(width);
    switch (set) {
    case 0:
        matcher.add("N\x0E"
                    "fj0\xE6"
                    "0");
        matcher.add("\t@");
        matcher.add("\t@8.");
        matcher.add("@8.");
        break;
    case 1:
        matcher.add("@?19.", 0b10);
        matcher.add("N\rf\x0E"
                    "0j0");
        matcher.add("@");
        break;
    case 2:
        matcher.add("@19.");
        break;
    case 3:
        matcher.add("0");
        matcher.add("j0j0");
        break;
    default:
        matcher.add("ab");
        matcher.add("abcabcab");
        matcher.add("b?c", 0b10);
        break;
    }
    return matcher;
}

// Text made of the patterns' bytes, whole patterns and near misses among them (the last byte
// missing, or a wrong byte next to the first), so that matches and candidates that fail late are
// frequent, at every offset of the vector groups.
std::string randomText(std::mt19937& random, std::size_t size) {
    static const std::string pieces[] = {"N\x0E"
                                         "fj0\xE6"
                                         "0",
                                         "N\x0E"
                                         "fj0\xE6",
                                         "\t@8.",
                                         "@\x0A"
                                         "19.",
                                         "@19.",
                                         "j0j0",
                                         "abcabcab",
                                         "abcabca",
                                         "N\x0F"
                                         "fj0\xE6"
                                         "0",
                                         "\tA8.",
                                         "@\x0A"
                                         "29.",
                                         "aXcabcab",
                                         "j1j0",
                                         "b\xFF"
                                         "c",
                                         "\t",
                                         "@",
                                         "x",
                                         "0"};
    std::string text;
    while (text.size() < size)
        text += pieces[random() % std::size(pieces)];
    text.resize(size);
    return text;
}

using Matches = std::vector<std::pair<std::size_t, std::size_t>>;

// Every match a search reports, as the pattern's index and the offset where it starts, in
// that order.
Matches matchesOf(const PatternMatcher& matcher, std::string_view text, std::size_t from,
                  std::size_t to,
                  const paginox::FirstInSpans& firstInSpans = paginox::FirstInSpans()) {
    std::vector<PatternMatcher::Group> groups;
    matcher.findAll(text, from, to, groups, firstInSpans);
    Matches matches;
    for (const auto& group : groups) {
        for (std::size_t index = 0; index < matcher.count(); ++index) {
            for (std::uint64_t found = group.found[index]; found; found &= found - 1)
                matches.emplace_back(index, group.start + paginox::lowestBitOf(found));
        }
    }
    std::sort(matches.begin(), matches.end());
    return matches;
}

// The same, asking at every offset from `from` up to `to` whether each pattern lies whole there.
Matches everyMatch(const PatternMatcher& matcher, std::string_view text, std::size_t from,
                   std::size_t to) {
    Matches matches;
    for (std::size_t index = 0; index < matcher.count(); ++index) {
        for (std::size_t at = from; at < std::min(to, text.size()); ++at) {
            if (matcher.matchesAt(text, at, index))
                matches.emplace_back(index, at);
        }
    }
    return matches;
}

class PatternSearchTest : public ::testing::TestWithParam<Width> {};

// Each width finds exactly the offsets where a pattern lies whole, at the start and end of
// texts of every length and in ranges that start and end anywhere.
TEST_P(PatternSearchTest, findsEveryMatchAndNothingElse) {
    if (PatternMatcher::widestAvailable() < GetParam())
        GTEST_SKIP() << "this processor cannot compare so many offsets at once";
    std::mt19937 random(20261213);
    for (int round = 0; round < 400; ++round) {
        const std::string text = randomText(random, random() % 700);
        const std::size_t from = text.empty() ? 0 : random() % text.size();
        const std::size_t to = from + random() % (text.size() - from + 10);
        for (int set = 0; set < 5; ++set) {
            const auto found = matchesOf(matcherOf(GetParam(), set), text, from, to);
            const auto expected = everyMatch(matcherOf(Width::Portable, set), text, from, to);
            ASSERT_EQ(found, expected) << "round " << round << ", set " << set;
        }
    }
}

// Patterns reported only at their first match in each span: every width reports, of all the
// matches, the first of each span, spans crossing groups anywhere.
TEST_P(PatternSearchTest, reportsOnlyTheFirstMatchOfEachSpan) {
    if (PatternMatcher::widestAvailable() < GetParam())
        GTEST_SKIP() << "this processor cannot compare so many offsets at once";
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        const std::string text = randomText(random, random() % 700);
        const std::size_t from = text.empty() ? 0 : random() % text.size();
        const std::size_t to = from + random() % (text.size() - from + 10);
        for (int set = 0; set < 5; ++set) {
            const PatternMatcher oneByOne = matcherOf(Width::Portable, set);
            const paginox::FirstInSpans spans{unsigned(random() % (1u << oneByOne.count())),
                                              from + random() % 300, 64 + random() % 200};
            const auto spanOf = [&spans](std::size_t offset) {
                return offset < spans.firstEnd ? 0
                                               : 1 + (offset - spans.firstEnd) / spans.spanLength;
            };
            Matches expected;
            std::map<std::size_t, std::size_t> lastSpan;
            for (const auto& [index, offset] : everyMatch(oneByOne, text, from, to)) {
                if (spans.patterns >> index & 1) {
                    const auto last = lastSpan.find(index);
                    if (last != lastSpan.end() && last->second == spanOf(offset))
                        continue;
                    lastSpan[index] = spanOf(offset);
                }
                expected.emplace_back(index, offset);
            }
            ASSERT_EQ(matchesOf(matcherOf(GetParam(), set), text, from, to, spans), expected)
                << "round " << round << ", set " << set << ", patterns " << spans.patterns;
        }
    }
}

// A pattern, a near miss or a run of overlapping candidates placed at every offset of a text,
// which is searched at every alignment in memory, since groups start on cache lines: the placed
// bytes meet the border between two groups, the start and the very end of the text, and the
// end of the groups searched whole, at every one of their offsets.
TEST_P(PatternSearchTest, findsMatchesAcrossGroupsAndAtTheEnd) {
    if (PatternMatcher::widestAvailable() < GetParam())
        GTEST_SKIP() << "this processor cannot compare so many offsets at once";
    struct Placed {
        const char* description;
        int set;
        std::string bytes;
    };
    const Placed placed[] = {
        {"a build marker", 0,
         "N\x0E"
         "fj0\xE6"
         "0"},
        {"a build marker less its last byte", 0,
         "N\x0E"
         "fj0\xE6"},
        {"a field separator and a tag that overlap", 0, "\t@8."},
        {"a tag whose length is any byte", 1,
         "@\x0A"
         "19."},
        {"a run of a pattern holding another", 3, "j0j0j0j0j0"},
        {"a run of patterns that start alike", 4, "abcabcabcab"},
    };
    constexpr std::size_t textSize = 150;
    alignas(64) static char buffer[64 + textSize];
    for (const Placed& bytes : placed) {
        const PatternMatcher matcher = matcherOf(GetParam(), bytes.set);
        for (std::size_t alignment = 0; alignment < 64; ++alignment) {
            for (std::size_t at = 0; at + bytes.bytes.size() <= textSize; ++at) {
                std::fill(std::begin(buffer), std::end(buffer), '\0');
                bytes.bytes.copy(buffer + alignment + at, bytes.bytes.size());
                const std::string_view text(buffer + alignment, textSize);
                ASSERT_EQ(matchesOf(matcher, text, 0, textSize),
                          everyMatch(matcher, text, 0, textSize))
                    << bytes.description << " at " << at << ", alignment " << alignment;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, PatternSearchTest,
                         ::testing::Values(Width::Portable, Width::Avx2, Width::Avx512),
                         [](const auto& info) {
                             return info.param == Width::Portable ? "portable"
                                    : info.param == Width::Avx2   ? "avx2"
                                                                  : "avx512";
                         });

} // namespace
