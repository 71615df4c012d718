#include "pattern_search.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PAGINOX_X86_VECTORS 1
#endif

namespace paginox {

PatternMatcher::Width PatternMatcher::widestAvailable() {
#ifdef PAGINOX_X86_VECTORS
    if (__builtin_cpu_supports("avx512bw"))
        return Width::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return Width::Avx2;
#endif
    return Width::One;
}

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

#ifdef PAGINOX_X86_VECTORS
__attribute__((target("avx2"))) inline __m256i bytesAt(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The offsets of the 32 from p where a pattern of Length bytes may start: its first and last
// bytes are there. Together they filter out nearly every offset.
template <std::size_t Length>
__attribute__((target("avx2"))) inline __m256i candidatesAt(const char* p,
                                                            const __m256i (&wanted)[Length]) {
    return _mm256_and_si256(_mm256_cmpeq_epi8(bytesAt(p), wanted[0]),
                            _mm256_cmpeq_epi8(bytesAt(p + Length - 1), wanted[Length - 1]));
}

// Where in [at, to) the pattern of Length bytes starts, comparing all its bytes at 32 offsets at
// a time, as long as a group and the pattern after it lie within text. Without a list of all
// matches, returns the first; else adds every match to it. Returns npos, with `at` at the first
// offset left unsearched, when it returns no match. With AnyByte, the positions set in anyByte
// (never the first or the last) match every byte.
template <std::size_t Length, bool AnyByte>
__attribute__((target("avx2"))) std::size_t
matchesInVectors(std::string_view text, std::size_t& at, std::size_t to, const char* bytes,
                 unsigned anyByte, std::vector<std::size_t>* all) {
    __m256i wanted[Length];
    __m256i ignored[Length];
    for (std::size_t i = 0; i < Length; ++i) {
        wanted[i] = _mm256_set1_epi8(bytes[i]);
        ignored[i] = _mm256_set1_epi8(AnyByte && (anyByte >> i & 1) ? -1 : 0);
    }
    const char* data = text.data();
    // Groups whose bytes, and those of a pattern starting at their last offset, lie in text.
    const std::size_t groupsEnd =
        text.size() >= 32 + Length - 1 ? std::min(to, text.size() - (32 + Length - 1) + 1) : 0;
    std::size_t offset = at;
    while (offset < groupsEnd) {
        // Two groups at a time while both lie within reach, as long as neither holds a
        // candidate.
        if (offset + 32 < groupsEnd) {
            const __m256i either =
                _mm256_or_si256(candidatesAt<Length>(data + offset, wanted),
                                candidatesAt<Length>(data + offset + 32, wanted));
            if (_mm256_testz_si256(either, either)) {
                offset += 64;
                continue;
            }
        }
        __m256i found = candidatesAt<Length>(data + offset, wanted);
        for (std::size_t i = 1; i + 1 < Length; ++i) {
            __m256i same = _mm256_cmpeq_epi8(bytesAt(data + offset + i), wanted[i]);
            if (AnyByte)
                same = _mm256_or_si256(same, ignored[i]);
            found = _mm256_and_si256(found, same);
        }
        std::uint32_t mask = std::uint32_t(_mm256_movemask_epi8(found));
        if (to - offset < 32)
            mask &= (std::uint32_t(1) << (to - offset)) - 1;
        if (mask && !all) {
            at = offset;
            return offset + std::size_t(__builtin_ctz(mask));
        }
        for (; mask; mask &= mask - 1)
            all->push_back(offset + std::size_t(__builtin_ctz(mask)));
        offset += 32;
    }
    at = offset;
    at = std::min(at, to);
    return std::string_view::npos;
}

__attribute__((target("avx512bw"))) inline __m512i wideBytesAt(const char* p) {
    return _mm512_loadu_si512(p);
}

// The same as matchesInVectors, 64 offsets at a time, where the processor has AVX-512BW.
template <std::size_t Length, bool AnyByte>
__attribute__((target("avx512bw"))) std::size_t
matchesInWideVectors(std::string_view text, std::size_t& at, std::size_t to, const char* bytes,
                     unsigned anyByte, std::vector<std::size_t>* all) {
    __m512i wanted[Length];
    for (std::size_t i = 0; i < Length; ++i)
        wanted[i] = _mm512_set1_epi8(bytes[i]);
    const char* data = text.data();
    const std::size_t groupsEnd =
        text.size() >= 64 + Length - 1 ? std::min(to, text.size() - (64 + Length - 1) + 1) : 0;
    std::size_t offset = at;
    for (; offset < groupsEnd; offset += 64) {
        __mmask64 mask =
            _mm512_cmpeq_epi8_mask(wideBytesAt(data + offset), wanted[0]) &
            _mm512_cmpeq_epi8_mask(wideBytesAt(data + offset + Length - 1), wanted[Length - 1]);
        if (!mask)
            continue;
        for (std::size_t i = 1; i + 1 < Length; ++i) {
            if (!(AnyByte && (anyByte >> i & 1)))
                mask = _mm512_mask_cmpeq_epi8_mask(mask, wideBytesAt(data + offset + i), wanted[i]);
        }
        if (to - offset < 64)
            mask &= (std::uint64_t(1) << (to - offset)) - 1;
        if (mask && !all) {
            at = offset;
            return offset + std::size_t(__builtin_ctzll(mask));
        }
        for (; mask; mask &= mask - 1)
            all->push_back(offset + std::size_t(__builtin_ctzll(mask)));
    }
    at = offset;
    return std::string_view::npos;
}

template <std::size_t Length, bool AnyByte>
std::size_t matchesInBestVectors(std::string_view text, std::size_t& at, std::size_t to,
                                 const char* bytes, unsigned anyByte, bool wide,
                                 std::vector<std::size_t>* all) {
    if (wide) {
        const std::size_t found =
            matchesInWideVectors<Length, AnyByte>(text, at, to, bytes, anyByte, all);
        if (found != std::string_view::npos)
            return found;
    }
    return matchesInVectors<Length, AnyByte>(text, at, to, bytes, anyByte, all);
}

template <bool AnyByte>
std::size_t matchesInVectors(std::string_view text, std::size_t& at, std::size_t to,
                             const std::string& bytes, unsigned anyByte, bool wide,
                             std::vector<std::size_t>* all) {
    switch (bytes.size()) {
    case 1:
        return matchesInBestVectors<1, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    case 2:
        return matchesInBestVectors<2, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    case 3:
        return matchesInBestVectors<3, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    case 4:
        return matchesInBestVectors<4, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    case 5:
        return matchesInBestVectors<5, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    case 6:
        return matchesInBestVectors<6, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    case 7:
        return matchesInBestVectors<7, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    default:
        return matchesInBestVectors<8, AnyByte>(text, at, to, bytes.data(), anyByte, wide, all);
    }
}
#endif

} // namespace

std::size_t PatternMatcher::matches(std::string_view text, std::size_t from, std::size_t to,
                                    std::size_t index, std::vector<std::size_t>* all) const {
    const Pattern& pattern = patterns_[index];
    std::size_t at = from;
#ifdef PAGINOX_X86_VECTORS
    static const Width available = widestAvailable();
    const Width width = std::min(width_, available);
    if (width != Width::One) {
        const bool wide = width == Width::Avx512;
        const std::size_t found =
            pattern.anyByte
                ? matchesInVectors<true>(text, at, to, pattern.bytes, pattern.anyByte, wide, all)
                : matchesInVectors<false>(text, at, to, pattern.bytes, 0, wide, all);
        if (found != std::string_view::npos)
            return found;
    }
#endif
    for (; at < to; ++at) {
        if (!matchesAt(text, at, index))
            continue;
        if (!all)
            return at;
        all->push_back(at);
    }
    return std::string_view::npos;
}

void PatternMatcher::findAll(std::string_view text, std::size_t from, std::size_t to,
                             std::size_t index, std::vector<std::size_t>& found) const {
    matches(text, from, std::min(to, text.size()), index, &found);
}

std::size_t PatternMatcher::findFirst(std::string_view text, std::size_t from, std::size_t to,
                                      unsigned live) const {
    // Each pattern is searched for on its own, only up to the first match found so far.
    std::size_t first = std::string_view::npos;
    to = std::min(to, text.size());
    for (std::size_t index = 0; index < patterns_.size(); ++index) {
        if (live >> index & 1) {
            const std::size_t found = matches(text, from, std::min(to, first), index, nullptr);
            first = std::min(first, found);
        }
    }
    return first;
}

} // namespace paginox
