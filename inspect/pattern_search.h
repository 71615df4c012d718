#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace paginox {

// A few short byte patterns to search for. Every byte of a pattern is compared at 32 or 64
// offsets at a time where the processor has AVX2 or AVX-512BW, so a candidate is always a whole
// match: no input, however close its bytes come to a pattern, makes the search slower than
// linear.
class PatternMatcher {
public:
    // How many offsets the search compares at once: one, 32 (AVX2) or 64 (AVX-512BW).
    enum class Width { One, Avx2, Avx512 };

    // The widest the processor allows.
    static Width widestAvailable();

    // A matcher compares as many offsets at once as width and the processor allow.
    explicit PatternMatcher(Width width = widestAvailable()) : width_(width) {}

    static constexpr std::size_t capacity = 4;
    static constexpr std::size_t longest = 8;

    // Adds a pattern of 1 to `longest` bytes, unless it is already there, and returns its bit in
    // a set of patterns. Positions set in anyByte, other than the first and the last, match
    // every byte.
    unsigned add(std::string_view pattern, unsigned anyByte = 0);

    std::size_t count() const { return patterns_.size(); }
    std::size_t length(std::size_t index) const { return patterns_[index].bytes.size(); }
    std::size_t longestLength() const;

    // True when the pattern lies whole in text at offset at.
    bool matchesAt(std::string_view text, std::size_t at, std::size_t index) const;

    // The first offset in [from, to) of text where one of the patterns of the set `live` starts
    // and lies whole within text, or npos.
    std::size_t findFirst(std::string_view text, std::size_t from, std::size_t to,
                          unsigned live) const;

    // Adds to found every offset in [from, to) of text where the pattern of the given index
    // starts and lies whole within text, in order.
    void findAll(std::string_view text, std::size_t from, std::size_t to, std::size_t index,
                 std::vector<std::size_t>& found) const;

private:
    // The first match, or with a list of all, every match added to it.
    std::size_t matches(std::string_view text, std::size_t from, std::size_t to, std::size_t index,
                        std::vector<std::size_t>* all) const;

    struct Pattern {
        std::string bytes;
        unsigned anyByte;
    };
    Width width_;
    std::vector<Pattern> patterns_;
};

} // namespace paginox
