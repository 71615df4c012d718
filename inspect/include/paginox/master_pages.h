#pragma once

#include <paginox/inspection.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace paginox {

// A document starts with two master pages of one file page each; the objects follow the file
// pages the current one counts.
inline constexpr std::size_t filePageSize = 4096;
inline constexpr std::size_t masterPagesSize = 2 * filePageSize;

struct MasterPage {
    std::uint64_t sequence = 0; // the larger one marks the current page
    std::uint32_t filePages = 0;
    ByteOrder byteOrder = ByteOrder::LittleEndian; // the document's, from its header
};

// Where the file pages end and the objects begin.
inline std::uint64_t filePagesEnd(const MasterPage& page) {
    return std::uint64_t(page.filePages) * filePageSize;
}

// The current master page, from the document's first bytes (up to masterPagesSize of them): of
// the two, the one with the larger sequence number, where the second starts with the document
// header as well. Nothing when the bytes do not start with the document header, or the first
// page is too short to hold its file-page count.
std::optional<MasterPage> currentMasterPage(std::string_view start);

} // namespace paginox
