#include "document_builder.h"

#include <paginox/inspection.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

using paginox::DocumentFacts;
using paginox::inspectDocument;
using paginox::testing::DocumentBuilder;
using paginox::testing::scanStart;
using paginox::testing::scanStep;
using paginox::testing::TemporaryDirectory;

namespace {

// A document cut short while the inspection reads it: it starts large, with bytes that hold
// nothing the inspection looks for (so nothing ends the reading early, and there are no holes to
// pass over), and shrinks at one of the inspection's yield points.
struct Shrinking {
    const char* behaviour;
    bool bigEndian;
    std::uint8_t major;
    int shrinkAtYield; // 1 is the first yield
    std::uintmax_t shrinkTo;
};

class ShrinkingDocument : public ::testing::TestWithParam<Shrinking> {
protected:
    TemporaryDirectory dir_;
};

constexpr std::uintmax_t startSize = 8u << 20;

TEST_P(ShrinkingDocument, isInspectedToItsNewEnd) {
    const Shrinking& shrinking = GetParam();
    DocumentBuilder document = shrinking.bigEndian ? DocumentBuilder::bigEndian(shrinking.major)
                                                   : DocumentBuilder::littleEndian(shrinking.major);
    const std::filesystem::path path =
        document.put(scanStart, std::string(startSize - scanStart, 'x'))
            .writeTo(dir_.path(), "shrinking.indd");

    // However the reading goes, a document of the starting size gives fewer yields than it has
    // scan steps. An inspection that misses the new end and keeps yielding is cancelled here, so
    // that the test fails rather than runs on; one that stops yielding meets the test's
    // time-out.
    const std::uintmax_t mostYields = startSize / scanStep;
    int yields = 0;
    const auto outcome = inspectDocument(path, [&] {
        if (++yields == shrinking.shrinkAtYield)
            std::filesystem::resize_file(path, shrinking.shrinkTo);
        return std::uintmax_t(yields) < mostYields;
    });

    ASSERT_GE(yields, shrinking.shrinkAtYield) << "the document never shrank";
    const auto* facts = std::get_if<DocumentFacts>(&outcome);
    ASSERT_NE(facts, nullptr) << "the inspection did not end by itself";
    EXPECT_TRUE(facts->isDocument);
    EXPECT_EQ(facts->major, shrinking.major);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Documents, ShrinkingDocument, ::testing::Values(
    // Releases the block scan reads.
    Shrinking{"scannedToJustPastTheScanStart", true, 5, 2, scanStart + 100},
    Shrinking{"scannedToHalfItsSize", false, 6, 4, startSize / 2},
    Shrinking{"scannedToNothing", true, 5, 1, 0},
    Shrinking{"scannedToWithinItsHeader", false, 4, 2, 20},
    // Releases answered by the search for build records, piece by piece.
    Shrinking{"searchedToOneMebibyte", false, 13, 1, 1u << 20},
    Shrinking{"searchedToNothing", true, 15, 3, 0}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

} // namespace
