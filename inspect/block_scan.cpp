#include "block_scan.h"
#include "pair_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace paginox {

namespace {

constexpr std::size_t firstReadSize = 64 * 1024;
constexpr std::size_t largestReadSize = 1024 * 1024;

// How far a block reaches into the step after its own.
constexpr std::size_t blockOverlap = scanBlockSize - scanStep;

std::uint64_t blockOffset(std::uint64_t block) {
    return scanStart + block * scanStep;
}

// The block whose read reaches the end of a document of the given size.
std::uint64_t lastBlockFor(std::uint64_t size) {
    if (size <= scanStart + scanBlockSize)
        return 0;
    return (size - scanStart - scanBlockSize + scanStep - 1) / scanStep;
}

// The patterns searched for, each known by its index and its bit in a set of patterns. The
// search looks for the last two bytes of each pattern, its anchor, and then checks the rest.
class PatternSet {
public:
    static constexpr std::size_t capacity = 4;

    // Patterns are at least two bytes long.
    unsigned add(std::string_view pattern) {
        const auto found = std::find(patterns_.begin(), patterns_.end(), pattern);
        if (found != patterns_.end())
            return 1u << (found - patterns_.begin());
        patterns_.push_back(pattern);
        const unsigned bit = 1u << (patterns_.size() - 1);
        const std::string_view anchor = pattern.substr(pattern.size() - 2);
        const auto known = std::find(anchors_.begin(), anchors_.end(), anchor);
        if (known == anchors_.end()) {
            anchors_.push_back(anchor);
            anchored_.push_back(bit);
        } else {
            anchored_[std::size_t(known - anchors_.begin())] |= bit;
        }
        return bit;
    }

    std::size_t count() const { return patterns_.size(); }
    std::string_view pattern(std::size_t index) const { return patterns_[index]; }
    std::size_t length(std::size_t index) const { return patterns_[index].size(); }

    std::size_t longest() const {
        std::size_t longest = 1;
        for (const auto pattern : patterns_)
            longest = std::max(longest, pattern.size());
        return longest;
    }

    const std::vector<std::string_view>& anchors() const { return anchors_; }
    // The set of patterns that end in the anchor.
    unsigned anchoredBy(std::size_t anchor) const { return anchored_[anchor]; }

private:
    std::vector<std::string_view> patterns_;
    std::vector<std::string_view> anchors_;
    std::vector<unsigned> anchored_;
};

// What the scan has seen of each 4096-byte step from offset 40960 on that is not yet decided:
// which patterns start in it, and where the first of each starts. Block k covers its own step
// and the first 2048 bytes of the next, so this is all it takes to tell what a block holds,
// and a pattern met again in a step it was already seen in costs nothing more.
class StepSummaries {
public:
    explicit StepSummaries(const PatternSet& patterns) : patterns_(patterns) {}

    void record(std::uint64_t offset, std::size_t index) {
        const std::uint64_t step = (offset - scanStart) / scanStep;
        if (step < base_)
            return;
        if (step - base_ >= steps_.size())
            steps_.resize(std::size_t(step - base_) + 1);
        Step& summary = steps_[std::size_t(step - base_)];
        const unsigned bit = 1u << index;
        if (summary.started & bit)
            return;
        summary.started |= bit;
        summary.firstStart[index] = std::uint16_t((offset - scanStart) % scanStep);
    }

    // True when every pattern of the set has been seen to start in the step. Occurrences of a
    // pattern are met in the order of their starts, so once one has been seen in a step, no
    // occurrence still to come can start in that step or before it.
    bool allSeen(std::uint64_t step, unsigned patternSet) const {
        return (at(step).started & patternSet) == patternSet;
    }

    // The set of patterns that lie wholly within the block.
    unsigned heldBy(std::uint64_t block) const {
        const Step own = at(block);
        const Step next = at(block + 1);
        unsigned held = own.started;
        for (std::size_t index = 0; index < patterns_.count(); ++index) {
            if ((next.started & (1u << index)) &&
                next.firstStart[index] + patterns_.length(index) <= blockOverlap)
                held |= 1u << index;
        }
        return held;
    }

    void forgetBefore(std::uint64_t step) {
        const std::uint64_t drop = std::min<std::uint64_t>(step - base_, steps_.size());
        steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(drop));
        base_ = step;
    }

private:
    struct Step {
        unsigned started = 0;
        std::array<std::uint16_t, PatternSet::capacity> firstStart{};
    };

    Step at(std::uint64_t step) const {
        return step - base_ < steps_.size() ? steps_[std::size_t(step - base_)] : Step{};
    }

    const PatternSet& patterns_;
    std::uint64_t base_ = 0;
    std::vector<Step> steps_;
};

// Records in steps where each pattern first starts in every step that text covers; text
// begins at offset textStart of the document. In each step the search only looks for the
// patterns not yet seen there, so a pattern that recurs every few bytes costs no more than
// one that never occurs.
void recordFirstOccurrences(std::string_view text, std::uint64_t textStart,
                            const PatternSet& patterns, StepSummaries& steps) {
    std::vector<std::string_view> liveAnchors;
    std::size_t at = 0;
    while (at + 1 < text.size()) {
        const std::uint64_t step = (textStart + at - scanStart) / scanStep;
        const std::size_t stepEnd =
            std::size_t(std::min<std::uint64_t>(text.size(), blockOffset(step + 1) - textStart));
        liveAnchors.clear();
        for (std::size_t anchor = 0; anchor < patterns.anchors().size(); ++anchor) {
            if (!steps.allSeen(step, patterns.anchoredBy(anchor)))
                liveAnchors.push_back(patterns.anchors()[anchor]);
        }
        const std::size_t found = findFirstPair(text, at, stepEnd, liveAnchors);
        if (found == std::string_view::npos) {
            at = stepEnd;
            continue;
        }
        for (std::size_t index = 0; index < patterns.count(); ++index) {
            const std::size_t anchorOffset = patterns.length(index) - 2;
            if (found >= anchorOffset && text.compare(found - anchorOffset, patterns.length(index),
                                                      patterns.pattern(index)) == 0)
                steps.record(textStart + found - anchorOffset, index);
        }
        at = found + 1;
    }
}

// Memory for one read and, just before it, the bytes kept from the previous read. The kernel
// copies a file's bytes several times faster to a 64-byte boundary than to an odd address,
// so every read lands on one.
class ReadBuffer {
public:
    explicit ReadBuffer(std::size_t carryLength)
        : lead_((carryLength + alignment - 1) / alignment * alignment) {}

    char* readArea() const { return readArea_; }

    // Makes room for a read of readSize bytes, keeping the carried bytes before it.
    void reserve(std::size_t readSize, std::size_t carried) {
        if (readSize <= readSize_)
            return;
        auto storage = std::unique_ptr<char[]>(new char[alignment + lead_ + readSize]);
        const auto address = reinterpret_cast<std::uintptr_t>(storage.get());
        char* area = storage.get() + (alignment - address % alignment) % alignment + lead_;
        if (carried)
            std::copy_n(readArea_ - carried, carried, area - carried);
        storage_ = std::move(storage);
        readArea_ = area;
        readSize_ = readSize;
    }

private:
    static constexpr std::size_t alignment = 64;
    std::size_t lead_;
    std::unique_ptr<char[]> storage_;
    char* readArea_ = nullptr;
    std::size_t readSize_ = 0;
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
    StepSummaries steps(patterns);
    std::uint64_t nextBlock = 0;
    std::optional<std::uint64_t> firstRescanBlock;

    // Each read lands just after the last bytes of the previous read, so that patterns lying
    // across the seam between two reads are found too.
    ReadBuffer buffer(carryLength);
    std::size_t carried = 0;
    std::uint64_t scannedEnd = scanStart;
    std::size_t readSize = firstReadSize;

    for (;;) {
        // Decide every block whose bytes have all been searched, in order.
        while (std::min(blockOffset(nextBlock) + scanBlockSize, std::max(size, scanStart)) <=
               scannedEnd) {
            const unsigned held = steps.heldBy(nextBlock);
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
        steps.forgetBefore(nextBlock);

        buffer.reserve(readSize, carried);
        const std::size_t want = std::size_t(std::min<std::uint64_t>(readSize, size - scannedEnd));
        const std::size_t got = file.readAt(scannedEnd, buffer.readArea(), want);
        if (got < want) {
            // The document shrank while it was read: it now ends here.
            size = scannedEnd + got;
            lastBlock = std::max(lastBlockFor(size), nextBlock);
        }
        const std::string_view text(buffer.readArea() - carried, carried + got);
        recordFirstOccurrences(text, scannedEnd - carried, patterns, steps);

        scannedEnd += got;
        const std::size_t keep = std::min(carryLength, text.size());
        std::memmove(buffer.readArea() - keep, text.data() + text.size() - keep, keep);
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
