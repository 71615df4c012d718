#include "pair_search.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PAGINOX_X86_VECTORS 1
#endif

namespace paginox {

namespace {

using Bytes = const unsigned char*;

bool startsPair(Bytes bytes, std::size_t at, const std::vector<std::string_view>& pairs) {
    for (const auto pair : pairs) {
        if (bytes[at] == static_cast<unsigned char>(pair[0]) &&
            bytes[at + 1] == static_cast<unsigned char>(pair[1]))
            return true;
    }
    return false;
}

// Tests the offsets from `at` to `end` one by one.
void findPairsOneByOne(Bytes bytes, std::size_t at, std::size_t end,
                       const std::vector<std::string_view>& pairs,
                       std::vector<std::uint32_t>& offsets) {
    for (; at < end; ++at) {
        if (startsPair(bytes, at, pairs))
            offsets.push_back(std::uint32_t(at));
    }
}

#ifdef PAGINOX_X86_VECTORS
constexpr std::size_t maxPairs = 4;

// Marks each of the 32 offsets from `at` where one of the pairs starts.
__attribute__((target("avx2"))) inline __m256i pairHits32(Bytes bytes, std::size_t at,
                                                          const __m256i* firsts,
                                                          const __m256i* seconds,
                                                          std::size_t count) {
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + 1));
    __m256i hits = _mm256_setzero_si256();
    for (std::size_t p = 0; p < count; ++p) {
        hits = _mm256_or_si256(hits, _mm256_and_si256(_mm256_cmpeq_epi8(here, firsts[p]),
                                                      _mm256_cmpeq_epi8(next, seconds[p])));
    }
    return hits;
}

// Tests 64 offsets at a time; returns the first offset left untested.
__attribute__((target("avx2"))) std::size_t findPairs64(Bytes bytes, std::size_t end,
                                                        const std::vector<std::string_view>& pairs,
                                                        std::vector<std::uint32_t>& offsets) {
    __m256i firsts[maxPairs], seconds[maxPairs];
    const std::size_t count = pairs.size();
    for (std::size_t p = 0; p < count; ++p) {
        firsts[p] = _mm256_set1_epi8(pairs[p][0]);
        seconds[p] = _mm256_set1_epi8(pairs[p][1]);
    }
    std::size_t at = 0;
    for (; at + 64 <= end; at += 64) {
        const __m256i low = pairHits32(bytes, at, firsts, seconds, count);
        const __m256i high = pairHits32(bytes, at + 32, firsts, seconds, count);
        const __m256i either = _mm256_or_si256(low, high);
        if (_mm256_testz_si256(either, either))
            continue;
        const std::uint64_t mask = std::uint32_t(_mm256_movemask_epi8(low)) |
                                   std::uint64_t(std::uint32_t(_mm256_movemask_epi8(high))) << 32;
        for (std::uint64_t rest = mask; rest; rest &= rest - 1)
            offsets.push_back(std::uint32_t(at + unsigned(__builtin_ctzll(rest))));
    }
    return at;
}

#endif

} // namespace

void findPairs(std::string_view text, const std::vector<std::string_view>& pairs,
               std::vector<std::uint32_t>& offsets) {
    if (text.size() < 2 || pairs.empty())
        return;
    const auto* bytes = reinterpret_cast<Bytes>(text.data());
    // A pair can start at every byte but the last.
    const std::size_t end = text.size() - 1;
    std::size_t at = 0;
#ifdef PAGINOX_X86_VECTORS
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2 && pairs.size() <= maxPairs)
        at = findPairs64(bytes, end, pairs, offsets);
#endif
    findPairsOneByOne(bytes, at, end, pairs, offsets);
}

} // namespace paginox
