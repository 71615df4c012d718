#include "pattern_search.h"

#include <algorithm>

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

void PatternMatcher::findAllOneByOne(std::string_view text, std::size_t from, std::size_t to,
                                     std::vector<Group>& groups) const {
    for (std::size_t start = from; start < to; start += groupSize) {
        Group group{start, {}};
        bool any = false;
        for (std::size_t j = 0; j < std::min(groupSize, to - start); ++j) {
            for (std::size_t index = 0; index < patterns_.size(); ++index) {
                if (matchesAt(text, start + j, index)) {
                    group.found[index] |= std::uint64_t(1) << j;
                    any = true;
                }
            }
        }
        if (any)
            groups.push_back(group);
    }
}

namespace {

#ifdef PAGINOX_X86_VECTORS
struct PatternBytes {
    const char* bytes;
    std::size_t length;
    unsigned anyByte;
};

// The patterns of a search, and those among them whose first and last bytes tell which groups
// of offsets may hold a match of any. A pattern that starts with another, or with a shorter
// one that has any bytes where it has others, matches only where that one does, so it needs
// no filter of its own.
struct SearchedPatterns {
    std::array<PatternBytes, PatternMatcher::capacity> all{};
    std::size_t count = 0;
    std::array<PatternBytes, PatternMatcher::capacity> filters{};
    std::size_t filterCount = 0;
};

// True when every match of pattern b is a match of pattern a at the same offset.
bool coversMatchesOf(const PatternBytes& a, const PatternBytes& b) {
    if (a.length > b.length)
        return false;
    for (std::size_t i = 0; i < a.length; ++i) {
        const bool anyInA = a.anyByte >> i & 1;
        const bool anyInB = b.anyByte >> i & 1;
        if (!anyInA && (anyInB || a.bytes[i] != b.bytes[i]))
            return false;
    }
    return true;
}

// Bits 0 to n - 1 of a group's 64.
std::uint64_t firstOffsets(std::size_t n) {
    return n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
}

using GroupMasks = std::array<std::uint64_t, PatternMatcher::capacity>;

// Adds the group of 64 offsets from `at` on, with where each pattern lies whole there up to
// `to`, unless no pattern does.
void addGroup(std::size_t at, std::size_t to, const GroupMasks& found, std::size_t count,
              std::vector<PatternMatcher::Group>& groups) {
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < count; ++k)
        any |= found[k] & firstOffsets(to - at);
    if (!any)
        return;
    PatternMatcher::Group& group = groups.emplace_back();
    group.start = at;
    for (std::size_t k = 0; k < count; ++k)
        group.found[k] = found[k] & firstOffsets(to - at);
}

__attribute__((target("avx512bw"))) inline __m512i wideBytesAt(const char* p) {
    return _mm512_loadu_si512(p);
}

// A pattern's bytes, each repeated across a vector, for comparing 64 offsets at once.
struct WidePattern {
    __m512i first;
    __m512i last;
    std::size_t lastAt;
    std::size_t middleCount; // bytes between the first and the last that must match
    std::size_t middleAt[PatternMatcher::longest];
    __m512i middle[PatternMatcher::longest];
};

__attribute__((target("avx512bw"))) inline WidePattern widePattern(const PatternBytes& pattern) {
    WidePattern wide{};
    wide.first = _mm512_set1_epi8(pattern.bytes[0]);
    wide.last = _mm512_set1_epi8(pattern.bytes[pattern.length - 1]);
    wide.lastAt = pattern.length - 1;
    for (std::size_t i = 1; i + 1 < pattern.length; ++i) {
        if (pattern.anyByte >> i & 1)
            continue;
        wide.middleAt[wide.middleCount] = i;
        wide.middle[wide.middleCount++] = _mm512_set1_epi8(pattern.bytes[i]);
    }
    return wide;
}

// Zero at the offsets from p on where the pattern's first and last bytes are:
// (head ^ first) | (tail ^ last), head being the bytes at p.
__attribute__((target("avx512bw"))) inline __m512i endsDiffer(__m512i head, const char* p,
                                                               const WidePattern& pattern) {
    const __m512i tail = _mm512_xor_si512(wideBytesAt(p + pattern.lastAt), pattern.last);
    return _mm512_ternarylogic_epi32(head, pattern.first, tail, 0xBE);
}

// Groups of 64 offsets from `at` on, as long as a group and a pattern starting at its last
// offset lie within text. The filters' first and last bytes are compared at all offsets at
// once, and only where one may match are all patterns compared whole. Returns the first offset
// left unsearched.
template <std::size_t FilterCount>
__attribute__((target("avx512bw"))) std::size_t
findGroupsWide(std::string_view text, std::size_t at, std::size_t to, std::size_t end,
               const SearchedPatterns& patterns, std::vector<PatternMatcher::Group>& groups) {
    WidePattern filters[FilterCount];
    for (std::size_t k = 0; k < FilterCount; ++k)
        filters[k] = widePattern(patterns.filters[k]);
    WidePattern all[PatternMatcher::capacity];
    for (std::size_t k = 0; k < patterns.count; ++k)
        all[k] = widePattern(patterns.all[k]);
    const char* data = text.data();
    for (; at < end; at += 64) {
        const char* p = data + at;
        const __m512i head = wideBytesAt(p);
        __m512i fewest = _mm512_set1_epi8(-1);
        for (std::size_t k = 0; k < FilterCount; ++k)
            fewest = _mm512_min_epu8(fewest, endsDiffer(head, p, filters[k]));
        if (!_mm512_testn_epi8_mask(fewest, fewest))
            continue;
        GroupMasks found;
        for (std::size_t k = 0; k < patterns.count; ++k) {
            const __m512i differs = endsDiffer(head, p, all[k]);
            __mmask64 whole = _mm512_testn_epi8_mask(differs, differs);
            for (std::size_t i = 0; i < all[k].middleCount; ++i)
                whole = _mm512_mask_cmpeq_epi8_mask(whole, wideBytesAt(p + all[k].middleAt[i]),
                                                    all[k].middle[i]);
            found[k] = whole;
        }
        addGroup(at, to, found, patterns.count, groups);
    }
    return at;
}

__attribute__((target("avx2"))) inline __m256i bytesAt(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline std::uint64_t zeroBytes(__m256i v) {
    return std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
}

// Where each pattern lies whole among the 32 offsets from p on.
__attribute__((target("avx2"))) inline std::uint64_t matchesAt(const char* p,
                                                       const PatternBytes& pattern) {
    std::uint64_t found = zeroBytes(_mm256_or_si256(
        _mm256_xor_si256(bytesAt(p), _mm256_set1_epi8(pattern.bytes[0])),
        _mm256_xor_si256(bytesAt(p + pattern.length - 1),
                         _mm256_set1_epi8(pattern.bytes[pattern.length - 1]))));
    for (std::size_t i = 1; found && i + 1 < pattern.length; ++i) {
        if (!(pattern.anyByte >> i & 1))
            found &= zeroBytes(_mm256_xor_si256(bytesAt(p + i), _mm256_set1_epi8(pattern.bytes[i])));
    }
    return found;
}

// The same as findGroupsWide, a group being two halves of 32 offsets.
template <std::size_t FilterCount>
__attribute__((target("avx2"))) std::size_t
findGroupsAvx2(std::string_view text, std::size_t at, std::size_t to, std::size_t end,
               const SearchedPatterns& patterns, std::vector<PatternMatcher::Group>& groups) {
    __m256i first[FilterCount];
    __m256i last[FilterCount];
    std::size_t lastAt[FilterCount];
    for (std::size_t k = 0; k < FilterCount; ++k) {
        const PatternBytes& filter = patterns.filters[k];
        first[k] = _mm256_set1_epi8(filter.bytes[0]);
        last[k] = _mm256_set1_epi8(filter.bytes[filter.length - 1]);
        lastAt[k] = filter.length - 1;
    }
    const char* data = text.data();
    for (; at < end; at += 64) {
        __m256i fewest = _mm256_set1_epi8(-1);
        for (std::size_t half = 0; half < 64; half += 32) {
            const char* p = data + at + half;
            const __m256i head = bytesAt(p);
            for (std::size_t k = 0; k < FilterCount; ++k)
                fewest = _mm256_min_epu8(
                    fewest, _mm256_or_si256(_mm256_xor_si256(head, first[k]),
                                            _mm256_xor_si256(bytesAt(p + lastAt[k]), last[k])));
        }
        if (!zeroBytes(fewest))
            continue;
        GroupMasks found;
        for (std::size_t k = 0; k < patterns.count; ++k)
            found[k] = matchesAt(data + at, patterns.all[k]) |
                       matchesAt(data + at + 32, patterns.all[k]) << 32;
        addGroup(at, to, found, patterns.count, groups);
    }
    return at;
}

template <std::size_t FilterCount>
std::size_t findGroups(bool wide, std::string_view text, std::size_t at, std::size_t to,
                       std::size_t end, const SearchedPatterns& patterns,
                       std::vector<PatternMatcher::Group>& groups) {
    return wide ? findGroupsWide<FilterCount>(text, at, to, end, patterns, groups)
                : findGroupsAvx2<FilterCount>(text, at, to, end, patterns, groups);
}
#endif

} // namespace

void PatternMatcher::findAll(std::string_view text, std::size_t from, std::size_t to,
                             std::vector<Group>& groups) const {
    to = std::min(to, text.size());
    if (patterns_.empty() || from >= to)
        return;
#ifdef PAGINOX_X86_VECTORS
    static const Width available = widestAvailable();
    const Width width = std::min(width_, available);
    // Groups whose offsets, and a pattern starting at the last of them, lie within text.
    const std::size_t reach = groupSize + longestLength() - 1;
    const std::size_t end = text.size() >= reach ? std::min(to, text.size() - reach + 1) : 0;
    if (width != Width::One && from < end) {
        SearchedPatterns patterns;
        for (const auto& pattern : patterns_)
            patterns.all[patterns.count++] = {pattern.bytes.data(), pattern.bytes.size(),
                                              pattern.anyByte};
        for (std::size_t k = 0; k < patterns.count; ++k) {
            // Ordered by length, then by index, so that no two patterns need each other.
            bool covered = false;
            for (std::size_t j = 0; j < patterns.count && !covered; ++j) {
                const auto& a = patterns.all[j];
                const auto& b = patterns.all[k];
                covered = (a.length < b.length || (a.length == b.length && j < k)) &&
                          coversMatchesOf(a, b);
            }
            if (!covered)
                patterns.filters[patterns.filterCount++] = patterns.all[k];
        }
        const bool wide = width == Width::Avx512;
        switch (patterns.filterCount) {
        case 1:
            from = findGroups<1>(wide, text, from, to, end, patterns, groups);
            break;
        case 2:
            from = findGroups<2>(wide, text, from, to, end, patterns, groups);
            break;
        case 3:
            from = findGroups<3>(wide, text, from, to, end, patterns, groups);
            break;
        default:
            from = findGroups<4>(wide, text, from, to, end, patterns, groups);
            break;
        }
    }
#endif
    findAllOneByOne(text, from, to, groups);
}

} // namespace paginox
