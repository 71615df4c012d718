#include "tag_scan.h"

#include "pattern_search.h"
#include "portable_bytes.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PAGINOX_X86_VECTORS 1
#endif

namespace paginox {

TagLayout tagLayoutFor(ByteOrder byteOrder, const std::string& majorDigits) {
    // The major, its dot and three numbers of a digit each with their dots.
    const std::size_t shortestBuild = majorDigits.size() + 6;
    // Little-endian: length, '@', build. Big-endian: '@', length, build.
    if (byteOrder == ByteOrder::BigEndian)
        return {"@?" + majorDigits + '.', 0b10, 1, 2, shortestBuild};
    return {"@" + majorDigits + '.', 0, -1, 1, shortestBuild};
}

namespace {

// The first offset of text where a group may start for a look at its tags to read only within
// text.
std::size_t lowestGroupStart(const TagLayout& layout) {
    return std::size_t(-std::min<std::ptrdiff_t>(layout.lengthAt, 0));
}

// The portable look at the tags among the 64 offsets from p on: tags whose length is too short,
// or whose build would end in a byte no build ends in, are left out, the tags of one length at a
// time. Tags whose build would end `readable` bytes from p or beyond are kept. Reads from
// p + lengthAt up to p + 64 + the pattern's length.
std::uint64_t portablePossibleTags(const unsigned char* p, std::size_t readable,
                                   const PortablePattern& pattern, const TagLayout& layout) {
    Bytes64 left; // the tags not yet looked at
    if (!matchesAt(p, pattern, left))
        return 0;
    const unsigned char* lengths = p + layout.lengthAt;
    std::uint64_t kept = 0;
    for (std::size_t first; (first = firstByteSet(left)) < 64;) {
        const unsigned char length = lengths[first];
        // Where the build of a tag at p would end.
        const std::size_t lastAt = layout.buildAt + length - 1;
        const bool endsReadable = lastAt + 64 <= readable;
        Bytes64 keep;
        Bytes16 anyKept{};
        for (std::size_t v = 0; v < vectorsIn64; ++v) {
            const std::size_t j = v * sizeof(Bytes16);
            const Bytes16 same = left[v] & Bytes16(bytes16At(lengths + j) == repeated16(length));
            left[v] &= ~same;
            keep[v] =
                endsReadable ? same & Bytes16(mayEndBuildIn(bytes16At(p + lastAt + j))) : same;
            anyKept |= keep[v];
        }
        if (length >= layout.shortestBuild && anyByteSet(anyKept))
            kept |= bitsOf(keep);
    }
    return kept;
}

std::size_t findTagsPortable(std::string_view text, std::size_t from, std::size_t to,
                             const TagLayout& layout, std::vector<TagGroup>& groups) {
    const PortablePattern pattern = portablePattern(layout.pattern, layout.anyByte);
    // The bytes from a group's start that a look at its tags reads.
    const std::size_t reach =
        64 + std::size_t(std::max(std::ptrdiff_t(layout.pattern.size()) - 1, layout.lengthAt));
    std::size_t at = cacheLineStart(text, from, lowestGroupStart(layout));
    const std::size_t end = text.size() >= reach ? std::min(to, text.size() - reach + 1) : 0;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    for (; at < end; at += 64) {
        std::uint64_t tags = portablePossibleTags(data + at, text.size() - at, pattern, layout);
        if (tags)
            tags &= offsetsWithin(at, from, to);
        if (tags)
            groups.push_back({at, tags});
    }
    return std::min(std::max(at, from), to);
}

#ifdef PAGINOX_X86_VECTORS
// The bytes of a group and the next 64 that a look at its tags reads. An index into them from
// 128 on has its top bit set, which marks a tag whose build ends beyond them.
constexpr std::size_t window = 128;

bool canLookAtTagsAtOnce() {
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
}

// A layout's bytes and offsets, each byte repeated across a vector.
struct WideLayout {
    // The pattern's bytes after the '@' that must match, from its end back, so that the
    // major's dot comes first; the last is repeated where there are fewer than four. A major
    // is one byte, so it has at most three digits.
    static constexpr std::size_t compared = 4;
    __m512i bytes[compared];
    std::size_t offsets[compared];
    __m512i firstIndex; // where each lane's first compared byte is, from the group's start
    std::ptrdiff_t lengthAt;
    __m512i lastOffsets; // where each lane's build would end, less its length
    __m512i longEnough;  // added to a length, sets the top bit from the shortest build on
    // For each ASCII byte, the top bit set where a build may end in it: a digit or a letter.
    __m512i buildEndsLow;
    __m512i buildEndsHigh;
    __m512i majorDots;      // where each lane's build has the dot after the major
    __m512i lanesBefore[6]; // each lane's index less 1, 2, 4, 8, 16 and 32
};

__attribute__((target("avx512bw,avx512vbmi"))) WideLayout wideLayout(const TagLayout& layout) {
    WideLayout wide{};
    std::size_t count = 0;
    for (std::size_t i = layout.pattern.size() - 1; i > 0; --i) {
        if (!(layout.anyByte >> i & 1) && count < WideLayout::compared) {
            wide.offsets[count] = i;
            wide.bytes[count++] = _mm512_set1_epi8(layout.pattern[i]);
        }
    }
    for (; count < WideLayout::compared; ++count) {
        wide.offsets[count] = wide.offsets[count - 1];
        wide.bytes[count] = wide.bytes[count - 1];
    }
    wide.lengthAt = layout.lengthAt;
    const __m512i lanes = _mm512_set_epi8(
        63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
        40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
        17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    wide.firstIndex = _mm512_add_epi8(lanes, _mm512_set1_epi8(char(wide.offsets[0])));
    wide.lastOffsets = _mm512_add_epi8(lanes, _mm512_set1_epi8(char(layout.buildAt - 1)));
    wide.longEnough = _mm512_set1_epi8(char(0x80 - layout.shortestBuild));
    char buildEnds[128] = {};
    for (unsigned c = 0; c < 128; ++c) {
        if (mayEndBuild(char(c)))
            buildEnds[c] = char(0x80);
    }
    wide.buildEndsLow = _mm512_loadu_si512(buildEnds);
    wide.buildEndsHigh = _mm512_loadu_si512(buildEnds + 64);
    wide.majorDots =
        _mm512_add_epi8(lanes, _mm512_set1_epi8(char(layout.buildAt + layout.shortestBuild - 6)));
    for (int k = 0; k < 6; ++k)
        wide.lanesBefore[k] = _mm512_sub_epi8(lanes, _mm512_set1_epi8(char(1 << k)));
    return wide;
}

__attribute__((target("avx512bw,avx512vbmi"))) inline __mmask64 digitsIn(__m512i bytes) {
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8('0')),
                                  _mm512_set1_epi8(9));
}

// For the 64 bytes at p: 0 for a digit, 1 for a dot, 5 for a dot right after another, 3 for
// any other byte. Over the bytes of a build after the major's dot, up to its last, these add
// up to exactly 2 when the build is well-formed, or to another number modulo 256.
__attribute__((target("avx512bw,avx512vbmi"))) inline __m512i buildWeights(const char* p) {
    const __m512i bytes = _mm512_loadu_si512(p);
    const __mmask64 dots = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('.'));
    const __mmask64 afterDots =
        _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p - 1), _mm512_set1_epi8('.'));
    __m512i weights = _mm512_maskz_mov_epi8(~digitsIn(bytes), _mm512_set1_epi8(3));
    weights = _mm512_mask_mov_epi8(weights, dots, _mm512_set1_epi8(1));
    return _mm512_mask_add_epi8(weights, dots & afterDots, weights, _mm512_set1_epi8(4));
}

// Of the tags among the 64 offsets from p on, those that may begin a record of a well-formed
// build. Tags whose build would end beyond the 128 bytes from p are kept as they are. Of the
// others, first and cheaply, those too short or whose build's last byte is not a digit or a
// letter are dropped. Then, for those left, the whole build is checked where the byte before p
// can be read: its last byte a digit, or a letter after a digit, and between the major's dot
// and the last byte only digits and two dots, neither right after another dot. Reads from
// p - 1 to p + 128, and 64 bytes from the first length byte on.
__attribute__((target("avx512bw,avx512vbmi"))) inline std::uint64_t
possibleTags(const char* p, bool byteBeforeP, std::uint64_t tags, const WideLayout& layout) {
    // The cheap look keeps its verdicts in the top bit of each lane, and turns them into a mask
    // once.
    const __m512i lengths = _mm512_loadu_si512(p + layout.lengthAt);
    // Where each build would end: from 128 on, beyond the bytes looked at.
    const __m512i lastIndex = _mm512_adds_epu8(layout.lastOffsets, lengths);
    const __m512i text = _mm512_loadu_si512(p);
    const __m512i textAfter = _mm512_loadu_si512(p + 64);
    const __m512i last = _mm512_permutex2var_epi8(text, lastIndex, textAfter);
    // Looked up by the byte's low seven bits; bytes from 128 on end no build.
    const __m512i ends = _mm512_permutex2var_epi8(layout.buildEndsLow, last, layout.buildEndsHigh);
    // lastIndex | (ends & ~last)
    const __m512i beyondReachOrEndsWell = _mm512_ternarylogic_epi32(lastIndex, ends, last, 0xF4);
    const __m512i mayHold =
        _mm512_and_si512(_mm512_adds_epu8(lengths, layout.longEnough), beyondReachOrEndsWell);
    tags &= _mm512_movepi8_mask(mayHold);
    if (!tags || !byteBeforeP)
        return tags;

    // Running sums of the weights of the 128 bytes, each lane counting itself.
    __m512i low = buildWeights(p);
    __m512i high = buildWeights(p + 64);
    const __m512i none = _mm512_setzero_si512();
    for (int k = 0; k < 6; ++k) {
        const __mmask64 moved = ~std::uint64_t(0) << (1 << k);
        low = _mm512_add_epi8(
            low, _mm512_mask_permutexvar_epi8(none, moved, layout.lanesBefore[k], low));
        high = _mm512_add_epi8(
            high, _mm512_mask_permutexvar_epi8(none, moved, layout.lanesBefore[k], high));
    }
    high = _mm512_add_epi8(
        high, _mm512_mask_permutexvar_epi8(none, ~__mmask64(0), _mm512_set1_epi8(63), low));

    const __m512i beforeLast = _mm512_sub_epi8(lastIndex, _mm512_set1_epi8(1));
    const __m512i weightSum =
        _mm512_sub_epi8(_mm512_permutex2var_epi8(low, beforeLast, high),
                        _mm512_permutex2var_epi8(low, layout.majorDots, high));
    // The last byte is already a digit or a letter; a letter must follow a digit.
    const __m512i lastButOne = _mm512_permutex2var_epi8(text, beforeLast, textAfter);
    const __mmask64 wellFormed = (digitsIn(last) | digitsIn(lastButOne)) &
                                 _mm512_cmpeq_epi8_mask(weightSum, _mm512_set1_epi8(2));
    return tags & (_mm512_movepi8_mask(lastIndex) | wellFormed);
}

// The offsets of text where a group may start for possibleTags to read only within text.
bool fitsWindow(std::string_view text, std::size_t at, const TagLayout& layout) {
    return at >= lowestGroupStart(layout) && text.size() >= window && at <= text.size() - window;
}

__attribute__((target("avx512bw,avx512vbmi"))) std::size_t
findTagsAtOnce(std::string_view text, std::size_t from, std::size_t to, const TagLayout& layout,
               std::vector<TagGroup>& groups) {
    const WideLayout wide = wideLayout(layout);
    const __m512i mark = _mm512_set1_epi8('@');
    std::size_t at = cacheLineStart(text, from, lowestGroupStart(layout));
    if (!fitsWindow(text, at, layout))
        return from;
    const std::size_t end = std::min(to, text.size() - window + 1);
    for (; at < end; at += 64) {
        const char* p = text.data() + at;
        // The '@' and the major's dot are rarely found together; only where they are, and
        // the record may hold a build, are the digits between compared.
        const __m512i groupBytes = _mm512_loadu_si512(p);
        const __m512i notMark = _mm512_xor_si512(groupBytes, mark);
        // Taken from the group and the next 64 bytes: a load from a few bytes on would cross
        // a cache line.
        const __m512i dots =
            _mm512_permutex2var_epi8(groupBytes, wide.firstIndex, _mm512_loadu_si512(p + 64));
        // notMark | (dots ^ dot): zero only where both are found.
        const __m512i notEither = _mm512_ternarylogic_epi32(notMark, dots, wide.bytes[0], 0xF6);
        __mmask64 tags = _mm512_testn_epi8_mask(notEither, notEither);
        if (tags)
            tags = possibleTags(p, at >= 1, tags, wide);
        if (!tags)
            continue;
        for (std::size_t i = 1; i < WideLayout::compared; ++i)
            tags = _mm512_mask_cmpeq_epi8_mask(tags, _mm512_loadu_si512(p + wide.offsets[i]),
                                               wide.bytes[i]);
        tags &= offsetsWithin(at, from, to);
        if (tags)
            groups.push_back({at, tags});
    }
    return std::min(std::max(at, from), to);
}

__attribute__((target("avx512bw,avx512vbmi"))) void
dropAtOnce(std::string_view text, std::vector<TagGroup>& groups, const TagLayout& layout) {
    const WideLayout wide = wideLayout(layout);
    for (TagGroup& group : groups) {
        if (!fitsWindow(text, group.start, layout))
            continue;
        group.tags = possibleTags(text.data() + group.start, group.start >= 1, group.tags, wide);
    }
}
#else
bool canLookAtTagsAtOnce() {
    return false;
}
#endif

} // namespace

bool looksAtTagsAtOnce() {
    static const bool available = canLookAtTagsAtOnce();
    return available;
}

std::size_t findPossibleRecordTags(std::string_view text, std::size_t from, std::size_t to,
                                   const TagLayout& layout, std::vector<TagGroup>& groups,
                                   bool atOnce) {
    // Little-endian, no tag can lie at offset 0: its length would lie before the text.
    if (from == 0 && layout.lengthAt < 0)
        from = 1;
#ifdef PAGINOX_X86_VECTORS
    if (atOnce && looksAtTagsAtOnce())
        return findTagsAtOnce(text, from, to, layout, groups);
#else
    (void)atOnce;
#endif
    return findTagsPortable(text, from, to, layout, groups);
}

void dropImpossibleRecordTags(std::string_view text, std::vector<TagGroup>& groups,
                              const TagLayout& layout) {
#ifdef PAGINOX_X86_VECTORS
    if (looksAtTagsAtOnce())
        dropAtOnce(text, groups, layout);
#else
    (void)text;
    (void)groups;
    (void)layout;
#endif
}

} // namespace paginox
