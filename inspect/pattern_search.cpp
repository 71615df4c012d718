#include "pattern_search.h"

#include "portable_bytes.h"

#include <algorithm>
#include <limits>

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
    return Width::Portable;
}

SearchWidth widestSearchAvailable() {
    return PatternMatcher::widestAvailable();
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

// Keeps, of the patterns reported only at their first match in each span, that first match.
// Groups are met in order.
class SpanFirsts {
public:
    explicit SpanFirsts(const FirstInSpans& spans) : spans_(spans), end_(spans.firstEnd) {}

    // The patterns already found in the span that holds every offset of the group from at.
    unsigned foundThroughout(std::size_t at) {
        if (!spans_.patterns)
            return 0;
        moveTo(at);
        return end_ - at >= PatternMatcher::groupSize ? found_ : 0;
    }

    // Where the groups after the one from at, found nothing in them, may start to see other
    // patterns found throughout.
    std::size_t sameFoundUntil(std::size_t at) const {
        if (!spans_.patterns)
            return std::numeric_limits<std::size_t>::max();
        return end_ - at >= PatternMatcher::groupSize ? end_ - PatternMatcher::groupSize + 1
                                                      : at + 1;
    }

    // Of the matches of pattern k in the group from at, those to report: for a pattern
    // reported only at its first match in each span, the first in each span the group
    // reaches, unless found before. Groups are met in order.
    std::uint64_t firstsOf(std::size_t at, std::size_t k, std::uint64_t matches) {
        const unsigned bit = 1u << k;
        if (!(spans_.patterns & bit) || !matches)
            return matches;
        moveTo(at);
        const std::uint64_t thisSpan = offsetsWithin(at, at, end_);
        const std::uint64_t inThis = matches & thisSpan;
        const std::uint64_t inNext = matches & ~thisSpan;
        std::uint64_t firsts = 0;
        if (inThis && !(found_ & bit)) {
            firsts |= inThis & (~inThis + 1);
            found_ |= bit;
        }
        if (inNext && !(foundInNext_ & bit)) {
            firsts |= inNext & (~inNext + 1);
            foundInNext_ |= bit;
        }
        return firsts;
    }

private:
    // Makes the span that holds offset at the current one.
    void moveTo(std::size_t at) {
        if (at < end_)
            return;
        const std::size_t spans = (at - end_) / spans_.spanLength + 1;
        found_ = spans == 1 ? foundInNext_ : 0;
        foundInNext_ = 0;
        end_ += spans * spans_.spanLength;
    }

    const FirstInSpans& spans_;
    std::size_t end_;          // of the current span
    unsigned found_ = 0;       // patterns found in the current span
    unsigned foundInNext_ = 0; // and in the next, by a group across their border
};

// Groups are written straight into the list, each mask stored once and not read back: masks
// gathered elsewhere and copied together would stall the processor.
class GroupWriter {
public:
    GroupWriter(std::size_t from, std::size_t to, SpanFirsts& spanFirsts,
                std::vector<PatternMatcher::Group>& groups)
        : from_(from), to_(to), spanFirsts_(spanFirsts), groups_(groups) {}

    void start(std::size_t at) {
        groups_.emplace_back().start = at;
        any_ = 0;
    }

    // Where pattern k lies whole among the offsets of the group.
    void set(std::size_t k, std::uint64_t matches) {
        const std::size_t at = groups_.back().start;
        matches &= offsetsWithin(at, from_, to_);
        matches = spanFirsts_.firstsOf(at, k, matches);
        groups_.back().found[k] = matches;
        any_ |= matches;
    }

    SpanFirsts& spanFirsts() { return spanFirsts_; }

    // Keeps the group unless no pattern matches there.
    void end() {
        if (!any_)
            groups_.pop_back();
    }

private:
    std::size_t from_;
    std::size_t to_;
    SpanFirsts& spanFirsts_;
    std::vector<PatternMatcher::Group>& groups_;
    std::uint64_t any_ = 0;
};

// Groups from `at` on, comparing one offset at a time: the end of a text, where a group and the
// patterns starting in it would reach beyond.
void findGroupsOneByOne(const PatternMatcher& matcher, std::string_view text, std::size_t at,
                        std::size_t to, GroupWriter& writer) {
    for (; at < to; at += PatternMatcher::groupSize) {
        writer.start(at);
        for (std::size_t k = 0; k < matcher.count(); ++k) {
            std::uint64_t matches = 0;
            for (std::size_t j = 0; j < std::min(PatternMatcher::groupSize, to - at); ++j) {
                if (matcher.matchesAt(text, at + j, k))
                    matches |= std::uint64_t(1) << j;
            }
            writer.set(k, matches);
        }
        writer.end();
    }
}

struct PatternBytes {
    const char* bytes;
    std::size_t length;
    unsigned anyByte;
};

// The patterns of a search, and which of them each one's matches fall among: a pattern that
// starts with another, or with a shorter one that has any bytes where it has others, matches
// only where that one does, so while both are sought it needs no filter of its own.
struct SearchedPatterns {
    std::array<PatternBytes, PatternMatcher::capacity> all{};
    std::size_t count = 0;
    std::array<unsigned, PatternMatcher::capacity> coveredBy{};

    // The pattern k and those whose matches are all matches of k.
    unsigned servedBy(std::size_t k) const {
        unsigned served = 1u << k;
        for (std::size_t j = 0; j < count; ++j) {
            if (coveredBy[j] >> k & 1)
                served |= 1u << j;
        }
        return served;
    }

    // The patterns whose first and last bytes tell which groups may hold a match of any of
    // the sought ones.
    unsigned filtersFor(unsigned sought) const {
        unsigned filters = 0;
        for (std::size_t k = 0; k < count; ++k) {
            if ((sought >> k & 1) && !(coveredBy[k] & sought))
                filters |= 1u << k;
        }
        return filters;
    }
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

template <typename Patterns> SearchedPatterns searchedPatterns(const Patterns& patterns) {
    SearchedPatterns searched;
    for (const auto& pattern : patterns)
        searched.all[searched.count++] = {pattern.bytes.data(), pattern.bytes.size(),
                                          pattern.anyByte};
    for (std::size_t k = 0; k < searched.count; ++k) {
        // Ordered by length, then by index, so that no two patterns need each other.
        for (std::size_t j = 0; j < searched.count; ++j) {
            const PatternBytes& a = searched.all[j];
            const PatternBytes& b = searched.all[k];
            if ((a.length < b.length || (a.length == b.length && j < k)) && coversMatchesOf(a, b))
                searched.coveredBy[k] |= 1u << j;
        }
    }
    return searched;
}

// The first and last bytes of the patterns whose matches tell which groups may hold one.
template <std::size_t Count> struct PortableFilters {
    Bytes16 first[Count];
    Bytes16 last[Count];
    std::size_t lastAt[Count];

    // True when, at one of the 64 offsets from p on, one filter's first and last bytes are
    // found together.
    bool mayHoldMatch(const unsigned char* p) const {
        Bytes16 found{};
        for (std::size_t j = 0; j < PatternMatcher::groupSize; j += sizeof(Bytes16)) {
            const Bytes16 head = bytes16At(p + j);
            for (std::size_t k = 0; k < Count; ++k)
                found |= Bytes16((head == first[k]) & (bytes16At(p + j + lastAt[k]) == last[k]));
        }
        return anyByteSet(found);
    }
};

// Where the pattern lies whole among the 64 offsets from p on.
inline std::uint64_t portableMatchesAt(const unsigned char* p, const PortablePattern& pattern) {
    Bytes64 matches;
    matchesAt(p, pattern, matches);
    return bitsOf(matches);
}

// Groups of 64 offsets from `at` on, as long as a group and a pattern starting at its last
// offset lie within text: the filters' first and last bytes are compared at all offsets of a
// group, and only where one may match are the patterns compared whole. Returns the first offset
// left unsearched.
template <std::size_t FilterCount>
std::size_t findGroupsPortable(std::string_view text, std::size_t at, std::size_t end,
                               const SearchedPatterns& patterns, GroupWriter& writer) {
    PortablePattern all[PatternMatcher::capacity];
    PortableFilters<FilterCount> filters{};
    const unsigned chosen = patterns.filtersFor(~0u);
    std::size_t filterCount = 0;
    for (std::size_t k = 0; k < patterns.count; ++k) {
        all[k] = portablePattern({patterns.all[k].bytes, patterns.all[k].length},
                                 patterns.all[k].anyByte);
        if (chosen >> k & 1 && filterCount < FilterCount) {
            filters.first[filterCount] = all[k].first;
            filters.last[filterCount] = all[k].last;
            filters.lastAt[filterCount++] = all[k].lastAt;
        }
    }
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    for (; at < end; at += PatternMatcher::groupSize) {
        const unsigned char* p = data + at;
        if (!filters.mayHoldMatch(p))
            continue;
        writer.start(at);
        for (std::size_t k = 0; k < patterns.count; ++k)
            writer.set(k, portableMatchesAt(p, all[k]));
        writer.end();
    }
    return at;
}

std::size_t findGroupsPortable(std::string_view text, std::size_t at, std::size_t end,
                               const SearchedPatterns& patterns, GroupWriter& writer) {
    unsigned filters = patterns.filtersFor(~0u);
    std::size_t filterCount = 0;
    for (; filters; filters &= filters - 1)
        ++filterCount;
    switch (filterCount) {
    case 1:
        return findGroupsPortable<1>(text, at, end, patterns, writer);
    case 2:
        return findGroupsPortable<2>(text, at, end, patterns, writer);
    case 3:
        return findGroupsPortable<3>(text, at, end, patterns, writer);
    default:
        return findGroupsPortable<4>(text, at, end, patterns, writer);
    }
}

#ifdef PAGINOX_X86_VECTORS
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

// Zero at the offsets from p on where a pattern's first and last bytes are:
// (head ^ first) | (tail ^ last), head being the bytes at p.
__attribute__((target("avx512bw"))) inline __m512i
endsDiffer(__m512i head, const char* p, __m512i first, __m512i last, std::size_t lastAt) {
    const __m512i tail = _mm512_xor_si512(wideBytesAt(p + lastAt), last);
    return _mm512_ternarylogic_epi32(head, first, tail, 0xBE);
}

// Where the pattern lies whole among the 64 offsets from p on.
__attribute__((target("avx512bw"))) inline std::uint64_t
wholeMatchesAt(__m512i head, const char* p, const WidePattern& pattern) {
    const __m512i differs = endsDiffer(head, p, pattern.first, pattern.last, pattern.lastAt);
    __mmask64 whole = _mm512_testn_epi8_mask(differs, differs);
    for (std::size_t i = 0; whole && i < pattern.middleCount; ++i)
        whole = _mm512_mask_cmpeq_epi8_mask(whole, wideBytesAt(p + pattern.middleAt[i]),
                                            pattern.middle[i]);
    return whole;
}

// The first group of 64 offsets from `at` on, before `until`, where one of the filters' first
// and last bytes may be found together; `until` or after where none is.
template <std::size_t FilterCount>
__attribute__((target("avx512bw"))) std::size_t
firstCandidateGroup(const char* data, std::size_t at, std::size_t until,
                    const WidePattern* const* filters) {
    __m512i first[FilterCount];
    __m512i last[FilterCount];
    std::size_t lastAt[FilterCount];
    for (std::size_t k = 0; k < FilterCount; ++k) {
        first[k] = filters[k]->first;
        last[k] = filters[k]->last;
        lastAt[k] = filters[k]->lastAt;
    }
    for (; at < until; at += 64) {
        const char* p = data + at;
        const __m512i head = wideBytesAt(p);
        if constexpr (FilterCount == 1) {
            const __m512i differs = endsDiffer(head, p, first[0], last[0], lastAt[0]);
            if (_mm512_testn_epi8_mask(differs, differs))
                return at;
        } else {
            __mmask64 candidates = 0;
            for (std::size_t k = 0; k < FilterCount; ++k)
                candidates |= _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(head, first[k]),
                                                          wideBytesAt(p + lastAt[k]), last[k]);
            if (candidates)
                return at;
        }
    }
    return at;
}

__attribute__((target("avx512bw"))) std::size_t
firstCandidateGroup(const char* data, std::size_t at, std::size_t until,
                    const WidePattern* const* filters, std::size_t filterCount) {
    switch (filterCount) {
    case 0:
        return at + (until - at + 63) / 64 * 64;
    case 1:
        return firstCandidateGroup<1>(data, at, until, filters);
    case 2:
        return firstCandidateGroup<2>(data, at, until, filters);
    case 3:
        return firstCandidateGroup<3>(data, at, until, filters);
    default:
        return firstCandidateGroup<4>(data, at, until, filters);
    }
}

// Groups of 64 offsets from `at` on, as long as a group and a pattern starting at its last
// offset lie within text. The first and last bytes of the filters for the patterns still
// sought are compared at all offsets at once, and only where one may match are the patterns
// compared whole. Returns the first offset left unsearched.
__attribute__((target("avx512bw"))) std::size_t findGroupsWide(std::string_view text,
                                                               std::size_t at, std::size_t end,
                                                               const SearchedPatterns& patterns,
                                                               GroupWriter& writer) {
    SpanFirsts& spanFirsts = writer.spanFirsts();
    WidePattern all[PatternMatcher::capacity];
    for (std::size_t k = 0; k < patterns.count; ++k)
        all[k] = widePattern(patterns.all[k]);

    const char* data = text.data();
    const WidePattern* filters[PatternMatcher::capacity] = {};
    unsigned served[PatternMatcher::capacity] = {}; // the patterns each filter's matches hold
    std::size_t filterCount = 0;
    bool filtersChosen = false;
    unsigned found = 0;         // patterns found in the span of the group, and not sought
    std::size_t sameUntil = at; // the groups before it seek the same patterns
    while (at < end) {
        if (at >= sameUntil) {
            const unsigned foundNow = spanFirsts.foundThroughout(at);
            if (!filtersChosen || foundNow != found) {
                found = foundNow;
                const unsigned chosen = patterns.filtersFor(~found);
                filterCount = 0;
                for (std::size_t k = 0; k < patterns.count; ++k) {
                    if (chosen >> k & 1) {
                        served[filterCount] = patterns.servedBy(k);
                        filters[filterCount++] = &all[k];
                    }
                }
                filtersChosen = true;
            }
            sameUntil = spanFirsts.sameFoundUntil(at);
        }
        at = firstCandidateGroup(data, at, std::min(end, sameUntil), filters, filterCount);
        if (at >= std::min(end, sameUntil))
            continue;
        // Only the patterns served by the filters that let the group through are compared.
        const char* p = data + at;
        const __m512i head = wideBytesAt(p);
        unsigned compared = 0;
        for (std::size_t f = 0; f < filterCount; ++f) {
            const __m512i differs =
                endsDiffer(head, p, filters[f]->first, filters[f]->last, filters[f]->lastAt);
            if (_mm512_testn_epi8_mask(differs, differs))
                compared |= served[f];
        }
        compared &= ~found;
        writer.start(at);
        for (std::size_t k = 0; k < patterns.count; ++k) {
            if (compared >> k & 1)
                writer.set(k, wholeMatchesAt(head, p, all[k]));
        }
        writer.end();
        at += 64;
        sameUntil = at;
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
    std::uint64_t found = zeroBytes(
        _mm256_or_si256(_mm256_xor_si256(bytesAt(p), _mm256_set1_epi8(pattern.bytes[0])),
                        _mm256_xor_si256(bytesAt(p + pattern.length - 1),
                                         _mm256_set1_epi8(pattern.bytes[pattern.length - 1]))));
    for (std::size_t i = 1; found && i + 1 < pattern.length; ++i) {
        if (!(pattern.anyByte >> i & 1))
            found &=
                zeroBytes(_mm256_xor_si256(bytesAt(p + i), _mm256_set1_epi8(pattern.bytes[i])));
    }
    return found;
}

// The same as findGroupsWide, a group being two halves of 32 offsets, without passing over the
// filters of patterns already found in their span.
template <std::size_t Count>
__attribute__((target("avx2"))) std::size_t
findGroupsAvx2(std::string_view text, std::size_t at, std::size_t end,
               const SearchedPatterns& patterns, GroupWriter& writer) {
    const unsigned filters = patterns.filtersFor(~0u);
    __m256i first[Count];
    __m256i last[Count];
    std::size_t lastAt[Count];
    for (std::size_t k = 0; k < Count; ++k) {
        const PatternBytes& pattern = patterns.all[k];
        first[k] = _mm256_set1_epi8(pattern.bytes[0]);
        last[k] = _mm256_set1_epi8(pattern.bytes[pattern.length - 1]);
        lastAt[k] = pattern.length - 1;
    }
    const char* data = text.data();
    for (; at < end; at += 64) {
        __m256i fewest = _mm256_set1_epi8(-1);
        for (std::size_t half = 0; half < 64; half += 32) {
            const char* p = data + at + half;
            const __m256i head = bytesAt(p);
            for (std::size_t k = 0; k < Count; ++k) {
                if (filters >> k & 1)
                    fewest = _mm256_min_epu8(
                        fewest, _mm256_or_si256(_mm256_xor_si256(head, first[k]),
                                                _mm256_xor_si256(bytesAt(p + lastAt[k]), last[k])));
            }
        }
        if (!zeroBytes(fewest))
            continue;
        writer.start(at);
        for (std::size_t k = 0; k < Count; ++k)
            writer.set(k, matchesAt(data + at, patterns.all[k]) |
                              matchesAt(data + at + 32, patterns.all[k]) << 32);
        writer.end();
    }
    return at;
}

// The search with AVX-512BW where wide, else with AVX2.
std::size_t findGroupsVector(bool wide, std::string_view text, std::size_t at, std::size_t end,
                             const SearchedPatterns& patterns, GroupWriter& writer) {
    if (wide)
        return findGroupsWide(text, at, end, patterns, writer);
    switch (patterns.count) {
    case 1:
        return findGroupsAvx2<1>(text, at, end, patterns, writer);
    case 2:
        return findGroupsAvx2<2>(text, at, end, patterns, writer);
    case 3:
        return findGroupsAvx2<3>(text, at, end, patterns, writer);
    default:
        return findGroupsAvx2<4>(text, at, end, patterns, writer);
    }
}
#endif

} // namespace

void PatternMatcher::findAll(std::string_view text, std::size_t from, std::size_t to,
                             std::vector<Group>& groups, const FirstInSpans& firstInSpans) const {
    to = std::min(to, text.size());
    if (patterns_.empty() || from >= to)
        return;
    SpanFirsts spanFirsts(firstInSpans);
    GroupWriter writer(from, to, spanFirsts, groups);
    std::size_t at = cacheLineStart(text, from);
    static const Width available = widestAvailable();
    const Width width = std::min(width_, available);
    // Groups whose offsets, and a pattern starting at the last of them, lie within text.
    const std::size_t reach = groupSize + longestLength() - 1;
    const std::size_t end = text.size() >= reach ? std::min(to, text.size() - reach + 1) : 0;
    if (at < end) {
        const SearchedPatterns patterns = searchedPatterns(patterns_);
        if (width == Width::Portable)
            at = findGroupsPortable(text, at, end, patterns, writer);
#ifdef PAGINOX_X86_VECTORS
        else
            at = findGroupsVector(width == Width::Avx512, text, at, end, patterns, writer);
#endif
    }
    findGroupsOneByOne(*this, text, at, to, writer);
}

} // namespace paginox
