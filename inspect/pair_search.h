#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace paginox {

// Appends to offsets every offset of text where one of the two-byte pairs starts, in order.
// Tests 64 offsets at a time where the processor has AVX2: matches are rare in document data,
// so the search then runs at close to memory speed.
void findPairs(std::string_view text, const std::vector<std::string_view>& pairs,
               std::vector<std::uint32_t>& offsets);

} // namespace paginox
