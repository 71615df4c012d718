#include "pattern_search.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PAGINOX_X86_VECTORS 1
#endif

namespace paginox {

unsigned PatternMatcher::add(std::string_view pattern, unsigned anyByte) {
    for (std::size_t index = 0; index < patterns_.size(); ++index) {
        if (patterns_[index].bytes == pattern && patterns_[index].anyByte == anyByte)
            return 1u << index;
    }
    patterns_.push_back({std::string(pattern), anyByte});
    return 1u << (patterns_.size() - 1);
}

std::size_t PatternMatcher::longestLength() const {
    std::size_t longest = 1;
    for (const auto& pattern : patterns_)
        longest = std::max(longest, pattern.bytes.size());
    return longest;
}

bool PatternMatcher::matchesAt(std::string_view text, std::size_t at, std::size_t index) const {
    const Pattern& pattern = patterns_[index];
    if (at > text.size() || text.size() - at < pattern.bytes.size())
        return false;
    for (std::size_t i = 0; i < pattern.bytes.size(); ++i) {
        if (!(pattern.anyByte >> i & 1) && text[at + i] != pattern.bytes[i])
            return false;
    }
    return true;
}

namespace {

// One pattern of those searched for, as the vector search takes it.
struct LivePattern {
    const char* bytes;
    std::size_t length;
    unsigned anyByte;
};

#ifdef PAGINOX_X86_VECTORS
// Marks each of the 32 offsets from p where one of the patterns starts.
__attribute__((target("avx2"))) inline std::uint32_t
matches32(const char* p, const __m256i (&splats)[PatternMatcher::capacity][PatternMatcher::longest],
          const LivePattern* patterns, std::size_t count, std::size_t longest) {
    __m256i loaded[PatternMatcher::longest];
    for (std::size_t i = 0; i < longest; ++i)
        loaded[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    __m256i any = _mm256_setzero_si256();
    for (std::size_t k = 0; k < count; ++k) {
        __m256i all = _mm256_set1_epi8(-1);
        for (std::size_t i = 0; i < patterns[k].length; ++i) {
            if (!(patterns[k].anyByte >> i & 1))
                all = _mm256_and_si256(all, _mm256_cmpeq_epi8(loaded[i], splats[k][i]));
        }
        any = _mm256_or_si256(any, all);
    }
    return std::uint32_t(_mm256_movemask_epi8(any));
}

// Searches 32 offsets at a time while a whole group and the longest pattern after it lie
// within text. Returns true with `at` at the first match, or false with `at` at the first
// offset left unsearched.
__attribute__((target("avx2"))) bool findFirstInVectors(std::string_view text, std::size_t& at,
                                                        std::size_t to, const LivePattern* patterns,
                                                        std::size_t count) {
    __m256i splats[PatternMatcher::capacity][PatternMatcher::longest];
    std::size_t longest = 1;
    for (std::size_t k = 0; k < count; ++k) {
        for (std::size_t i = 0; i < patterns[k].length; ++i)
            splats[k][i] = _mm256_set1_epi8(patterns[k].bytes[i]);
        longest = std::max(longest, patterns[k].length);
    }
    for (; at < to && at + 32 + longest - 1 <= text.size(); at += 32) {
        std::uint32_t mask = matches32(text.data() + at, splats, patterns, count, longest);
        if (to - at < 32)
            mask &= (std::uint32_t(1) << (to - at)) - 1;
        if (mask) {
            at += std::size_t(__builtin_ctz(mask));
            return true;
        }
    }
    at = std::min(at, to);
    return false;
}
#endif

} // namespace

std::size_t PatternMatcher::findFirst(std::string_view text, std::size_t from, std::size_t to,
                                      unsigned live) const {
    to = std::min(to, text.size());
    std::size_t at = from;
#ifdef PAGINOX_X86_VECTORS
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2 && at < to) {
        LivePattern chosen[capacity];
        std::size_t count = 0;
        for (std::size_t index = 0; index < patterns_.size(); ++index) {
            if (live >> index & 1)
                chosen[count++] = {patterns_[index].bytes.data(), patterns_[index].bytes.size(),
                                   patterns_[index].anyByte};
        }
        if (count == 0)
            return std::string_view::npos;
        if (findFirstInVectors(text, at, to, chosen, count))
            return at;
    }
#endif
    for (; at < to; ++at) {
        for (std::size_t index = 0; index < patterns_.size(); ++index) {
            if ((live >> index & 1) && matchesAt(text, at, index))
                return at;
        }
    }
    return std::string_view::npos;
}

} // namespace paginox
