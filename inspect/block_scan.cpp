#include "block_scan.h"
#include "pair_search.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace paginox {

namespace {

constexpr std::size_t firstReadSize = 64 * 1024;
constexpr std::size_t largestReadSize = 1024 * 1024;

std::uint64_t blockOffset(std::uint64_t block) {
    return scanStart + block * scanStep;
}

// The block whose read reaches the end of a document of the given size.
std::uint64_t lastBlockFor(std::uint64_t size) {
    if (size <= scanStart + scanBlockSize)
        return 0;
    return (size - scanStart - scanBlockSize + scanStep - 1) / scanStep;
}

// The patterns searched for, each with one bit in a block's flags.
class PatternSet {
public:
    // Patterns are at least two bytes long; their first two bytes drive a quick pre-test.
    unsigned add(std::string_view pattern) {
        const auto found = std::find(patterns_.begin(), patterns_.end(), pattern);
        if (found != patterns_.end())
            return 1u << (found - patterns_.begin());
        patterns_.push_back(pattern);
        const std::string_view prefix = pattern.substr(0, 2);
        if (std::find(prefixes_.begin(), prefixes_.end(), prefix) == prefixes_.end())
            prefixes_.push_back(prefix);
        return 1u << (patterns_.size() - 1);
    }

    std::size_t longest() const {
        std::size_t longest = 1;
        for (const auto pattern : patterns_)
            longest = std::max(longest, pattern.size());
        return longest;
    }

    // Calls found(offset, length, bit) for every occurrence of a pattern in text.
    template <typename Found> void forEachOccurrence(std::string_view text, Found found) const {
        candidates_.clear();
        findPairs(text, prefixes_, candidates_);
        for (const std::size_t at : candidates_) {
            for (std::size_t j = 0; j < patterns_.size(); ++j) {
                if (text.compare(at, patterns_[j].size(), patterns_[j]) == 0)
                    found(at, patterns_[j].size(), 1u << j);
            }
        }
    }

private:
    std::vector<std::string_view> patterns_;
    std::vector<std::string_view> prefixes_;
    mutable std::vector<std::uint32_t> candidates_;
};

// Which patterns each block holds, for the blocks not yet decided.
class BlockFlags {
public:
    void mark(std::uint64_t block, unsigned bit) {
        if (block < base_)
            return;
        const std::uint64_t index = block - base_;
        if (index >= flags_.size())
            flags_.resize(std::size_t(index) + 1, 0);
        flags_[std::size_t(index)] |= bit;
    }

    unsigned of(std::uint64_t block) const {
        const std::uint64_t index = block - base_;
        return index < flags_.size() ? flags_[std::size_t(index)] : 0;
    }

    void forgetBefore(std::uint64_t block) {
        const std::uint64_t drop = std::min<std::uint64_t>(block - base_, flags_.size());
        flags_.erase(flags_.begin(), flags_.begin() + std::ptrdiff_t(drop));
        base_ = block;
    }

private:
    std::uint64_t base_ = 0;
    std::vector<unsigned char> flags_;
};

} // namespace

BlockScanResult scanBlocks(ReadOnlyFile& file, const std::vector<std::string>& stopPatterns,
                           const std::string& rescanMarker, const YieldPoint& yieldPoint) {
    PatternSet patterns;
    unsigned stopMask = 0;
    for (const auto& pattern : stopPatterns)
        stopMask |= patterns.add(pattern);
    const unsigned rescanMask = patterns.add(rescanMarker);
    const std::size_t carryLength = patterns.longest() - 1;

    std::uint64_t size = file.size();
    std::uint64_t lastBlock = lastBlockFor(size);
    BlockFlags flags;
    std::uint64_t nextBlock = 0;
    std::optional<std::uint64_t> firstRescanBlock;

    // Read into a buffer that starts with the last bytes of the previous read, so that
    // patterns lying across the seam between two reads are found too.
    std::unique_ptr<char[]> buffer;
    std::size_t bufferCapacity = 0;
    std::size_t carried = 0;
    std::uint64_t scannedEnd = scanStart;
    std::size_t readSize = firstReadSize;

    for (;;) {
        // Decide every block whose bytes have all been searched, in order.
        while (std::min(blockOffset(nextBlock) + scanBlockSize, std::max(size, scanStart)) <=
               scannedEnd) {
            const unsigned held = flags.of(nextBlock);
            if ((held & stopMask) == stopMask)
                return {blockOffset(nextBlock), blockOffset(nextBlock)};
            if (!firstRescanBlock && (held & rescanMask))
                firstRescanBlock = nextBlock;
            if (yieldPoint)
                yieldPoint();
            if (nextBlock == lastBlock)
                return {blockOffset(lastBlock), blockOffset(firstRescanBlock.value_or(lastBlock))};
            ++nextBlock;
        }
        flags.forgetBefore(nextBlock);

        if (bufferCapacity < carryLength + readSize) {
            auto larger = std::unique_ptr<char[]>(new char[carryLength + readSize]);
            std::copy_n(buffer.get(), carried, larger.get());
            buffer = std::move(larger);
            bufferCapacity = carryLength + readSize;
        }
        const std::size_t want = std::size_t(std::min<std::uint64_t>(readSize, size - scannedEnd));
        const std::size_t got = file.readAt(scannedEnd, buffer.get() + carried, want);
        if (got < want) {
            // The document shrank while it was read: it now ends here.
            size = scannedEnd + got;
            lastBlock = std::max(lastBlockFor(size), nextBlock);
        }
        const std::string_view text(buffer.get(), carried + got);

        const std::uint64_t textStart = scannedEnd - carried;
        patterns.forEachOccurrence(text, [&](std::size_t at, std::size_t length, unsigned bit) {
            // Occurrences lying wholly in the carried bytes were counted by the previous read.
            if (at + length <= carried)
                return;
            const std::uint64_t start = textStart + at;
            const std::uint64_t end = start + length;
            const std::uint64_t firstBlock =
                end <= scanStart + scanBlockSize
                    ? 0
                    : (end - scanStart - scanBlockSize + scanStep - 1) / scanStep;
            const std::uint64_t lastHolding = std::min((start - scanStart) / scanStep, lastBlock);
            for (std::uint64_t block = firstBlock; block <= lastHolding; ++block)
                flags.mark(block, bit);
        });

        scannedEnd += got;
        const std::size_t keep = std::min(carryLength, text.size());
        std::memmove(buffer.get(), text.data() + text.size() - keep, keep);
        carried = keep;
        readSize = std::min(readSize * 2, largestReadSize);
    }
}

std::string readScanBlock(ReadOnlyFile& file, std::uint64_t offset) {
    std::string block(scanBlockSize, '\0');
    block.resize(file.readAt(offset, block.data(), block.size()));
    return block;
}

} // namespace paginox
