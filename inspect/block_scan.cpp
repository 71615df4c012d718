#include "block_scan.h"
#include "pattern_search.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace paginox {

namespace {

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

// What the scan has seen of each 4096-byte step from offset 40960 on that is not yet decided:
// which patterns start in it, and where the first of each starts. Block k covers its own step
// and the first 2048 bytes of the next, so this is all it takes to tell what a block holds,
// and a pattern met again in a step it was already seen in costs nothing more.
class StepSummaries {
public:
    explicit StepSummaries(const PatternMatcher& patterns) : patterns_(patterns) {}

    // Occurrences of a pattern are recorded in the order of their starts, so the first recorded
    // in a step is the first there.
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

    // True when no pattern has been seen to start in the step or any after it.
    bool noneFrom(std::uint64_t step) const { return step - base_ >= steps_.size(); }

    void forgetBefore(std::uint64_t step) {
        const std::uint64_t drop = std::min<std::uint64_t>(step - base_, steps_.size());
        steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(drop));
        base_ = step;
    }

private:
    struct Step {
        unsigned started = 0;
        std::array<std::uint16_t, PatternMatcher::capacity> firstStart{};
    };

    Step at(std::uint64_t step) const {
        return step - base_ < steps_.size() ? steps_[std::size_t(step - base_)] : Step{};
    }

    const PatternMatcher& patterns_;
    std::uint64_t base_ = 0;
    std::vector<Step> steps_;
};

// Records in steps where each pattern of the set first starts, among the matches found in text
// from offset `from` on; text begins at offset textStart of the document.
void recordFirstOccurrences(const std::vector<PatternMatcher::Group>& found, std::size_t from,
                            std::uint64_t textStart, unsigned patternSet, StepSummaries& steps) {
    for (const auto& group : found) {
        const std::uint64_t groupStart = textStart + group.start;
        for (std::size_t index = 0; index < PatternMatcher::capacity; ++index) {
            if (!(patternSet >> index & 1))
                continue;
            std::uint64_t matches = group.found[index] & offsetsWithin(group.start, from);
            while (matches) {
                const std::uint64_t offset = groupStart + lowestBitOf(matches);
                steps.record(offset, index);
                // The rest of the step holds no first occurrence.
                const std::uint64_t stepEnd = blockOffset((offset - scanStart) / scanStep + 1);
                matches &= offsetsWithin(group.start, std::size_t(stepEnd - textStart));
            }
        }
    }
}

} // namespace

BlockScanResult scanBlocks(PieceReader& reader, const std::vector<std::string>& stopPatterns,
                           const std::string& rescanMarker, const YieldPoint& yieldPoint,
                           BuildRecordSearch& records, PatternMatcher::Width width) {
    PatternMatcher patterns(width);
    unsigned stopMask = 0;
    for (const auto& pattern : stopPatterns)
        stopMask |= patterns.add(pattern);
    const unsigned rescanMask = patterns.add(rescanMarker);
    const std::size_t patternCarry = patterns.longestLength() - 1;
    const std::size_t tagIndex = records.addTagTo(patterns);

    StepSummaries steps(patterns);
    std::uint64_t nextBlock = 0;
    std::optional<std::uint64_t> firstRescanBlock;
    std::vector<PatternMatcher::Group> found;

    for (;;) {
        // Decide every block whose bytes have all been searched, in order.
        const std::uint64_t lastBlock = std::max(lastBlockFor(reader.size()), nextBlock);
        const auto searched = [&](std::uint64_t block) {
            return std::min(blockOffset(block) + scanBlockSize, reader.size()) <= reader.readEnd();
        };
        while (searched(nextBlock)) {
            if (steps.noneFrom(nextBlock)) {
                // Blocks that hold nothing end nothing: go on to the last block searched.
                std::uint64_t skipTo =
                    reader.readEnd() >= reader.size()
                        ? lastBlock
                        : (reader.readEnd() - scanBlockSize - scanStart) / scanStep;
                nextBlock = std::max(nextBlock, std::min(skipTo, lastBlock));
            }
            const unsigned held = steps.heldBy(nextBlock);
            if ((held & stopMask) == stopMask)
                return {blockOffset(nextBlock), blockOffset(nextBlock)};
            if (!firstRescanBlock && (held & rescanMask))
                firstRescanBlock = nextBlock;
            if (yieldPoint && !yieldPoint())
                return {0, 0, true};
            if (nextBlock == lastBlock)
                return {blockOffset(lastBlock), blockOffset(firstRescanBlock.value_or(lastBlock))};
            ++nextBlock;
        }
        steps.forgetBefore(nextBlock);

        const auto piece = reader.next();
        if (!piece)
            return {blockOffset(lastBlock), blockOffset(firstRescanBlock.value_or(lastBlock))};
        // The scan needs only the first occurrence of its patterns in each step.
        const std::uint64_t firstStepEnd =
            piece->textStart < scanStart
                ? scanStart
                : blockOffset((piece->textStart - scanStart) / scanStep + 1);
        const FirstInSpans firstInSteps{stopMask | rescanMask,
                                        std::size_t(firstStepEnd - piece->textStart), scanStep};
        found.clear();
        patterns.findAll(piece->text, 0, piece->text.size(), found, firstInSteps);
        records.search(piece->text, piece->textStart, piece->last, found, tagIndex);
        // Only matches from the start of the first block on matter here, and of the previous
        // piece only those across the seam, which it could not see whole.
        std::size_t from = piece->carried - std::min(piece->carried, patternCarry);
        if (piece->textStart < scanStart)
            from = std::max<std::uint64_t>(from, scanStart - piece->textStart);
        recordFirstOccurrences(found, from, piece->textStart, stopMask | rescanMask, steps);
    }
}

std::string readScanBlock(ReadOnlyFile& file, std::uint64_t offset) {
    std::string block(scanBlockSize, '\0');
    block.resize(file.readAt(offset, block.data(), block.size()));
    return block;
}

} // namespace paginox
