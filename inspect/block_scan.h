#pragma once

#include "piece_reader.h"
#include "read_only_file.h"
#include "record_search.h"

#include <paginox/inspection.h>

#include <cstdint>
#include <string>
#include <vector>

namespace paginox {

// The build record is searched in blocks of 6144 bytes taken every 4096 bytes from offset
// 40960 on, so consecutive blocks overlap by 2048 bytes.
inline constexpr std::uint64_t scanStart = 40960;
inline constexpr std::uint64_t scanStep = 4096;
inline constexpr std::size_t scanBlockSize = 6144;

struct BlockScanResult {
    // Where the main scan ends: the first block holding every stop pattern, else the last block.
    std::uint64_t mainBlockOffset = scanStart;
    // Where a rescan ends: the first block holding the rescan marker, else the last block.
    // Known only when the main scan ran to the last block; otherwise the main block again.
    std::uint64_t rescanBlockOffset = scanStart;
    bool cancelled = false; // the yield point asked the scan to stop
};

// Finds, in one pass over the document, the blocks where the main scan and the rescan end.
// Reads from the document's start in large pieces and searches each, in the same pass, for the
// build records as well, comparing at most as many offsets at once as width allows. The reader
// must repeat at least the longest pattern's length less one byte of each piece.
BlockScanResult scanBlocks(PieceReader& reader, const std::vector<std::string>& stopPatterns,
                           const std::string& rescanMarker, const YieldPoint& yieldPoint,
                           BuildRecordSearch& records,
                           PatternMatcher::Width width = PatternMatcher::widestAvailable());

// The scan block at offset: up to 6144 bytes, fewer near the end of the document.
std::string readScanBlock(ReadOnlyFile& file, std::uint64_t offset);

} // namespace paginox
