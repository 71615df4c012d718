#pragma once

#include <cstddef>
#include <string_view>

namespace paginox {

// The XMP toolkit builds and destroys its tree of a packet recursively, so elements nested some
// ten thousand deep overflow its stack. Packets are let through to it only when they are
// well-formed XML nested no deeper than this; real packets nest about ten deep.
inline constexpr std::size_t deepestXmpNesting = 128;

// True when xml is well-formed and its elements nest no deeper than deepest.
bool isShallowXml(std::string_view xml, std::size_t deepest = deepestXmpNesting);

} // namespace paginox
