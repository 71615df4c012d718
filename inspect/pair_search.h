#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace paginox {

// The first offset in [from, to) of text where one of the two-byte pairs starts, or npos.
// Tests 64 offsets at a time where the processor has AVX2, so over document data, where pairs
// are rare, the search runs at close to memory speed.
std::size_t findFirstPair(std::string_view text, std::size_t from, std::size_t to,
                          const std::vector<std::string_view>& pairs);

} // namespace paginox
