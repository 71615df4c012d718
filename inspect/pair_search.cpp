/*
 * Looks for the first offset where one of several two-byte pairs starts. findFirstPair clamps the
 * range, lets the AVX2 search move `at` forward in groups of 64 offsets, and hands whatever that
 * leaves untested to the byte loop, which goes on from the same `at`. Without AVX2 the byte loop
 * covers the whole range.
 */
#include "pair_search.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PAGINOX_X86_VECTORS 1
#endif

namespace paginox {

namespace {

using Bytes = const unsigned char*;

// Reads bytes[at + 1], so end may be at most the offset of the text's last byte.
std::size_t findFirstPairOneByOne(Bytes bytes, std::size_t at, std::size_t end,
                                  const std::vector<std::string_view>& pairs) {
    for (; at < end; ++at) {
        for (const auto pair : pairs) {
            if (bytes[at] == static_cast<unsigned char>(pair[0]) &&
                bytes[at + 1] == static_cast<unsigned char>(pair[1]))
                return at;
        }
    }
    return std::string_view::npos;
}

#ifdef PAGINOX_X86_VECTORS
// Marks each of the 32 offsets from `at` where one of the Count pairs starts.
template <std::size_t Count>
__attribute__((target("avx2"))) inline __m256i pairHits32(Bytes bytes, std::size_t at,
                                                          const __m256i (&firsts)[Count],
                                                          const __m256i (&seconds)[Count]) {
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + 1));
    __m256i hits =
        _mm256_and_si256(_mm256_cmpeq_epi8(here, firsts[0]), _mm256_cmpeq_epi8(next, seconds[0]));
    for (std::size_t p = 1; p < Count; ++p) {
        hits = _mm256_or_si256(hits, _mm256_and_si256(_mm256_cmpeq_epi8(here, firsts[p]),
                                                      _mm256_cmpeq_epi8(next, seconds[p])));
    }
    return hits;
}

// Tests 64 offsets at a time from `at` up to end, as long as a whole group of 64 offsets lies
// before limit, the end of the text's offsets. Returns true with `at` at the first offset
// where a pair starts, or false with `at` at the first offset left untested.
template <std::size_t Count>
__attribute__((target("avx2"))) bool findFirstPair64(Bytes bytes, std::size_t& at, std::size_t end,
                                                     std::size_t limit,
                                                     const std::vector<std::string_view>& pairs) {
    __m256i firsts[Count], seconds[Count];
    for (std::size_t p = 0; p < Count; ++p) {
        firsts[p] = _mm256_set1_epi8(pairs[p][0]);
        seconds[p] = _mm256_set1_epi8(pairs[p][1]);
    }
    // A group reads 65 bytes, the last being the second byte of a pair at its last offset: with 65
    // bytes of text limit is 64, and the group at 0 reads bytes 0 to 64. Checking against limit
    // lets a group reach past end while staying within the text.
    for (; at < end && at + 64 <= limit; at += 64) {
        const __m256i low = pairHits32(bytes, at, firsts, seconds);
        const __m256i high = pairHits32(bytes, at + 32, firsts, seconds);
        const __m256i either = _mm256_or_si256(low, high);
        if (_mm256_testz_si256(either, either))
            continue;
        // Bit n stands for offset at + n. The casts to 32 bits keep a set top bit of low from
        // spreading into high's half.
        std::uint64_t mask = std::uint32_t(_mm256_movemask_epi8(low)) |
                             std::uint64_t(std::uint32_t(_mm256_movemask_epi8(high))) << 32;
        // Drops hits at or past end: with 10 offsets left the mask keeps bits 0 to 9. With 64 or
        // more nothing needs dropping, and the shift would be undefined.
        if (end - at < 64)
            mask &= (std::uint64_t(1) << (end - at)) - 1;
        if (mask) {
            at += std::size_t(__builtin_ctzll(mask));
            return true;
        }
    }
    // The last step can overshoot end: from 0 with end 100 and limit 200, at reaches 128 and is
    // set back to 100.
    at = std::min(at, end);
    return false;
}

bool findFirstPairInVectors(Bytes bytes, std::size_t& at, std::size_t end, std::size_t limit,
                            const std::vector<std::string_view>& pairs) {
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (!hasAvx2)
        return false;
    switch (pairs.size()) {
    case 1:
        return findFirstPair64<1>(bytes, at, end, limit, pairs);
    case 2:
        return findFirstPair64<2>(bytes, at, end, limit, pairs);
    case 3:
        return findFirstPair64<3>(bytes, at, end, limit, pairs);
    // More than three pairs leave at where it was, so the byte loop tests every offset.
    default:
        return false;
    }
}
#endif

} // namespace

std::size_t findFirstPair(std::string_view text, std::size_t from, std::size_t to,
                          const std::vector<std::string_view>& pairs) {
    // A pair can start at every byte but the last.
    const std::size_t limit = text.empty() ? 0 : text.size() - 1;
    // The range bounds where a pair starts, so its second byte may lie at `to` itself.
    const std::size_t end = std::min(to, limit);
    if (from >= end || pairs.empty())
        return std::string_view::npos;
    const auto* bytes = reinterpret_cast<Bytes>(text.data());
    std::size_t at = from;
#ifdef PAGINOX_X86_VECTORS
    if (findFirstPairInVectors(bytes, at, end, limit, pairs))
        return at;
#endif
    return findFirstPairOneByOne(bytes, at, end, pairs);
}

} // namespace paginox
