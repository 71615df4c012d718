#pragma once

#include "pattern_search.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace paginox {

// The portable searches: 16 bytes at a time in the compiler's own vectors, which it turns into
// the processor's (SSE2, NEON and the like).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

inline Bytes16 bytes16At(const unsigned char* p) {
    Bytes16 bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

inline Bytes16 repeated16(unsigned char byte) {
    return Bytes16{} + byte;
}

inline bool anyByteSet(Bytes16 bytes) {
    std::uint64_t halves[2];
    static_assert(sizeof halves == sizeof bytes);
    std::memcpy(halves, &bytes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The bits of 16 bytes that are each 0 or 1, in the order of the bytes in memory.
inline unsigned bitsOf(Bytes16 ones) {
    std::uint64_t halves[2];
    std::memcpy(halves, &ones, sizeof halves);
    unsigned bits = 0;
    for (std::size_t half = 0; half < 2; ++half) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        halves[half] = __builtin_bswap64(halves[half]);
#endif
        // Byte i moves to bit 56 + i; the products of the multiplication never overlap.
        bits |= unsigned((halves[half] * 0x0102040810204080u) >> 56) << (8 * half);
    }
    return bits;
}

// 64 bytes as vectors of 16.
constexpr std::size_t vectorsIn64 = 64 / sizeof(Bytes16);
using Bytes64 = Bytes16[vectorsIn64];

// The bits of 64 bytes that each have all bits set or none, in the order of the bytes in memory.
inline std::uint64_t bitsOf(const Bytes64& masks) {
    std::uint64_t bits = 0;
    for (std::size_t v = 0; v < vectorsIn64; ++v)
        bits |= std::uint64_t(bitsOf(masks[v] & 1)) << (v * sizeof(Bytes16));
    return bits;
}

// The first of 64 bytes in memory that has a bit set, 64 where none has.
inline std::size_t firstByteSet(const Bytes64& bytes) {
    for (std::size_t v = 0; v < vectorsIn64; ++v) {
        std::uint64_t halves[2];
        std::memcpy(halves, &bytes[v], sizeof halves);
        for (std::size_t half = 0; half < 2; ++half) {
            if (halves[half])
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
                return v * sizeof(Bytes16) + 8 * half +
                       std::size_t(__builtin_clzll(halves[half])) / 8;
#else
                return v * sizeof(Bytes16) + 8 * half +
                       std::size_t(__builtin_ctzll(halves[half])) / 8;
#endif
        }
    }
    return 64;
}

// A pattern's bytes, each repeated across a vector, for comparing 16 offsets at once.
struct PortablePattern {
    Bytes16 first;
    Bytes16 last;
    std::size_t lastAt;
    std::size_t middleCount; // bytes between the first and the last that must match
    std::size_t middleAt[PatternMatcher::longest];
    Bytes16 middle[PatternMatcher::longest];
};

// A pattern of 1 to PatternMatcher::longest bytes whose positions set in anyByte, other than
// the first and the last, match every byte.
inline PortablePattern portablePattern(std::string_view pattern, unsigned anyByte) {
    const auto byteAt = [&pattern](std::size_t i) {
        return repeated16(static_cast<unsigned char>(pattern[i]));
    };
    PortablePattern portable{};
    portable.first = byteAt(0);
    portable.lastAt = pattern.size() - 1;
    portable.last = byteAt(portable.lastAt);
    for (std::size_t i = 1; i < portable.lastAt; ++i) {
        if (anyByte >> i & 1)
            continue;
        portable.middleAt[portable.middleCount] = i;
        portable.middle[portable.middleCount++] = byteAt(i);
    }
    return portable;
}

// All bits set in the bytes of the 64 offsets from p on where the pattern lies whole. False when
// the pattern lies nowhere among them for its first and last bytes alone.
inline bool matchesAt(const unsigned char* p, const PortablePattern& pattern, Bytes64& matches) {
    Bytes16 any{};
    for (std::size_t v = 0; v < vectorsIn64; ++v) {
        const unsigned char* q = p + v * sizeof(Bytes16);
        matches[v] = Bytes16((bytes16At(q) == pattern.first) &
                             (bytes16At(q + pattern.lastAt) == pattern.last));
        any |= matches[v];
    }
    if (!anyByteSet(any))
        return false;
    // Byte by byte across all 64 offsets, each byte's vector held once.
    for (std::size_t i = 0; i < pattern.middleCount; ++i) {
        for (std::size_t v = 0; v < vectorsIn64; ++v)
            matches[v] &= Bytes16(bytes16At(p + v * sizeof(Bytes16) + pattern.middleAt[i]) ==
                                  pattern.middle[i]);
    }
    return true;
}

} // namespace paginox
