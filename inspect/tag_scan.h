#pragma once

#include <paginox/inspection.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace paginox {

// How a layout writes the tag of a build record: the '@', the length n of the build and the
// build, which begins with the major version and its dot.
struct TagLayout {
    std::string pattern;     // from the '@' through the major's dot
    unsigned anyByte;        // positions of pattern that match any byte: the big-endian length
    std::ptrdiff_t lengthAt; // where the length lies from the '@'
    std::size_t buildAt;     // where the build begins from the '@'
    std::size_t shortestBuild;
};

TagLayout tagLayoutFor(ByteOrder byteOrder, const std::string& majorDigits);

// Where a well-formed build may end in the byte: an ASCII digit or letter. Given an unsigned
// byte, true there; given a vector of them, all bits set in the bytes there.
template <typename Bytes> inline auto mayEndBuildIn(Bytes bytes) {
    return (Bytes(bytes - 48) < 10) | (Bytes((bytes | 0x20) - 97) < 26); // '0' and 'a'
}

inline bool mayEndBuild(char byte) {
    return mayEndBuildIn(static_cast<unsigned char>(byte));
}

// Where record tags lie among 64 offsets of a text: bit j is set when a tag has its '@' at
// start + j.
struct TagGroup {
    std::size_t start;
    std::uint64_t tags;
};

// True where the processor can look at 64 tags at once (AVX-512 with VBMI).
bool looksAtTagsAtOnce();

// Adds the groups of 64 offsets from `from` on, before `to`, that hold tags whose record may be
// one of a well-formed build. Tags whose length is too short, or whose build would end in a byte
// no build ends in, are left out. Where atOnce and the processor can look at 64 tags at once,
// so are those whose build is not well-formed; elsewhere the others remain to be checked one by
// one. Returns the first offset not searched: the last bytes of text (at most 128) are left to a
// search that finds every tag.
std::size_t findPossibleRecordTags(std::string_view text, std::size_t from, std::size_t to,
                                   const TagLayout& layout, std::vector<TagGroup>& groups,
                                   bool atOnce);

// Drops from groups of tags found otherwise those that cannot begin such a record, where the
// processor can look at 64 tags at once.
void dropImpossibleRecordTags(std::string_view text, std::vector<TagGroup>& groups,
                              const TagLayout& layout);

} // namespace paginox
