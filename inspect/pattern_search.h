#pragma once

#include <paginox/inspection.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace paginox {

// The position of the lowest bit set in bits, which are not all zero.
inline std::size_t lowestBitOf(std::uint64_t bits) {
#if defined(__GNUC__) || defined(__clang__)
    return std::size_t(__builtin_ctzll(bits));
#else
    std::size_t at = 0;
    for (; !(bits & 1); bits >>= 1)
        ++at;
    return at;
#endif
}

// The bits of the 64 offsets from groupStart on that lie in [from, to).
inline std::uint64_t offsetsWithin(std::size_t groupStart, std::size_t from,
                                   std::size_t to = std::size_t(-1)) {
    const auto before = [groupStart](std::size_t end) {
        if (end <= groupStart)
            return std::uint64_t(0);
        return end - groupStart >= 64 ? ~std::uint64_t(0)
                                      : (std::uint64_t(1) << (end - groupStart)) - 1;
    };
    return before(to) & ~before(from);
}

// The offset at or before from, and at or after lowest, where text's memory begins a cache line
// of 64 bytes, so that a group of offsets starting there is read without crossing lines; from
// itself where there is none.
inline std::size_t cacheLineStart(std::string_view text, std::size_t from, std::size_t lowest = 0) {
    const std::size_t misaligned = (reinterpret_cast<std::uintptr_t>(text.data()) + from) % 64;
    return from >= lowest + misaligned ? from - misaligned : from;
}

// Patterns to be reported only at their first match in each span of a text: the first
// span ends at offset firstEnd, and every span after it is spanLength bytes long. Once such
// a pattern has been found in a span, the rest of the span costs the search nothing more.
// Spans are at least 64 bytes long.
struct FirstInSpans {
    unsigned patterns = 0; // a set of patterns
    std::size_t firstEnd = 0;
    std::size_t spanLength = 1;
};

// A few short byte patterns, searched for all at once in one pass over a text. Every byte of
// every pattern is compared at 32 or 64 offsets at a time, with AVX2 or AVX-512BW where the
// processor has them and in plain code the compiler vectorizes elsewhere, so a candidate is
// always a whole match: no input, however close its bytes come to the patterns, makes the
// search slower than linear.
class PatternMatcher {
public:
    // How the search compares 64 offsets at once: in portable code, with AVX2 or with AVX-512BW.
    using Width = SearchWidth;

    // The widest the processor allows.
    static Width widestAvailable();

    // A matcher compares as many offsets at once as width and the processor allow.
    explicit PatternMatcher(Width width = widestAvailable()) : width_(width) {}

    static constexpr std::size_t capacity = 4;
    static constexpr std::size_t longest = 8;
    static constexpr std::size_t groupSize = 64;

    // Adds a pattern of 1 to `longest` bytes, unless it is already there, and returns its bit in
    // a set of patterns. Positions set in anyByte, other than the first and the last, match
    // every byte.
    unsigned add(std::string_view pattern, unsigned anyByte = 0);

    std::size_t count() const { return patterns_.size(); }
    std::size_t length(std::size_t index) const { return patterns_[index].bytes.size(); }
    std::size_t longestLength() const;

    // True when the pattern lies whole in text at offset at.
    bool matchesAt(std::string_view text, std::size_t at, std::size_t index) const;

    // The matches among 64 consecutive offsets of a text.
    struct Group {
        std::size_t start = 0; // the offset in the text of the first of them
        // For each pattern, bit j is set where it starts at start + j and lies whole in the text.
        std::array<std::uint64_t, capacity> found{};
    };

    // Adds to groups, in order, the groups of 64 offsets in which at least one pattern starts
    // from `from` on, up to `to`, and lies whole within text. The first group may start before
    // `from`, on a cache line.
    void findAll(std::string_view text, std::size_t from, std::size_t to,
                 std::vector<Group>& groups,
                 const FirstInSpans& firstInSpans = FirstInSpans()) const;

private:
    struct Pattern {
        std::string bytes;
        unsigned anyByte;
    };

    Width width_;
    std::vector<Pattern> patterns_;
};

} // namespace paginox
