/*
 * Checks the block scan and the build record search against slow, simple models on randomly built
 * documents. Each round writes a random document to disk, runs the scan through a piece reader,
 * and compares the result with a literal block-by-block walk over the same bytes in memory. One
 * reader serves both the scan and the record search, so the pieces the scan leaves unread must be
 * drained before the records are compared. A separate test covers a file that grows after it was
 * opened.
 */
#include "block_scan.h"
#include "document_builder.h"
#include "record_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using paginox::BlockScanResult;
using paginox::BuildRecordSearch;
using paginox::PatternMatcher;
using paginox::PieceReader;
using paginox::ReadOnlyFile;
using paginox::scanBlockSize;
using paginox::scanStart;
using paginox::scanStep;
using paginox::testing::DocumentBuilder;
using paginox::testing::TemporaryDirectory;

namespace {

// Patterns may lie in any order and may overlap; an empty list counts as held.
bool holdsAll(std::string_view block, const std::vector<std::string>& patterns) {
    for (const auto& pattern : patterns) {
        if (block.find(pattern) == std::string_view::npos)
            return false;
    }
    return true;
}

// finalBlock can lie past the end of a short document, so clamp it before slicing. yields counts
// the blocks that failed the stop test.
struct ReferenceScan {
    std::uint64_t finalBlock;
    int yields;
};

// The scan read literally: one block of 6144 bytes every 4096 bytes, until a block passes the
// stop test or a read reaches the end of the document.
ReferenceScan referenceScan(std::string_view document, const std::vector<std::string>& stop) {
    int yields = 0;
    for (std::uint64_t offset = scanStart;; offset += scanStep) {
        // substr throws when its offset is beyond the size, hence the empty block there. The last
        // block may be shorter than 6144 bytes.
        const std::string_view block =
            offset < document.size() ? document.substr(offset, scanBlockSize) : "";
        // Tested before the yield is counted, so a first block that passes gives zero yields.
        if (holdsAll(block, stop))
            return {offset, yields};
        ++yields;
        // With scanStart + 6144 bytes the first block reaches the end exactly and the scan stops
        // there; one byte more adds a second block at scanStart + 4096.
        if (offset + scanBlockSize >= document.size())
            return {offset, yields};
    }
}

// One parameter set: the limits for the random documents and the reader and matcher settings to
// run them with.
struct Sprinkling {
    const char* description;
    std::size_t largestSize;
    int mostPieces;
    std::size_t largestRead = PieceReader::largestReadSize;
    PatternMatcher::Width width = PatternMatcher::widestAvailable();
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Sprinkling.
void PrintTo(const Sprinkling& sprinkling, std::ostream* out) {
    *out << sprinkling.description;
}

// A document of zeros sprinkled with whole and broken pieces of the patterns, placed at random,
// around the starts and ends of scan blocks and where the scanner's reads meet.
std::string randomDocument(std::mt19937& random, const std::vector<std::string>& pieces,
                           const Sprinkling& sprinkling) {
    // Reads start at the document's start, 64 KiB long, doubling up to 256 KiB.
    constexpr std::size_t seams[] = {64 * 1024, 192 * 1024, 448 * 1024, 960 * 1024, 1984 * 1024};
    const std::size_t size =
        std::uniform_int_distribution<std::size_t>(0, sprinkling.largestSize)(random);
    std::string document(size, '\0');
    const int count = std::uniform_int_distribution<int>(0, sprinkling.mostPieces)(random);
    for (int i = 0; i < count; ++i) {
        std::string piece = pieces[random() % pieces.size()];
        // A third of the pieces are cut to a proper prefix, possibly an empty one. The modulo
        // needs every entry in pieces to be non-empty.
        if (random() % 3 == 0)
            piece.resize(random() % piece.size());
        // Drawn from the largest size, not this document's size, so small documents lose many of
        // their pieces to the bounds check below.
        const std::size_t somewhere = scanStart + random() % sprinkling.largestSize;
        std::size_t at = somewhere;
        const std::size_t stepStart = somewhere - somewhere % scanStep;
        // The fourth outcome has no case and keeps the random position.
        switch (random() % 4) {
        case 0:
            at = seams[random() % std::size(seams)] - random() % 32;
            break;
        case 1:
            at = stepStart - random() % 8;
            break;
        case 2:
            // Ending one byte before, at or one byte after the end of a block.
            at = stepStart + (scanBlockSize - scanStep) - piece.size() + random() % 3 - 1;
            break;
        }
        // A piece that would cross the end is dropped whole, which keeps the document at its drawn
        // size.
        if (at + piece.size() <= document.size())
            document.replace(at, piece.size(), piece);
    }
    return document;
}

class BlockScanTest : public ::testing::TestWithParam<Sprinkling> {};

TEST_P(BlockScanTest, endsWhereTheBlockByBlockScanEnds) {
    const auto layout = DocumentBuilder::littleEndian(7);
    const std::string separator(layout.separator());
    const std::string marker(layout.buildMarker());
    const std::string rescanMarker = separator + "7.";
    const std::vector<std::string> stop = {marker, separator};
    // The fourth piece holds both stop patterns and the rescan marker, so a single placement can
    // end either scan.
    const std::vector<std::string> pieces = {
        marker, separator, rescanMarker, marker + separator + "xx" + separator + "7.5",
        // Build records: the edition code 14 bytes before the '@', then tag and build.
        std::string("\x01") + std::string(13, 'x') + "\x09@7.5.4.103",
        std::string(14, '\0') + "\x0A@7.5.4.1030", std::string(14, '\x03') + "\x0A@7.0.14.1D"};

    TemporaryDirectory directory;
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(20261213);
    for (int round = 0; round < 150; ++round) {
        const std::string document = randomDocument(random, pieces, GetParam());
        const auto path = directory.path() / "doc.indd";
        DocumentBuilder::littleEndian(0)
            .resize(0)
            .put(0, document)
            .writeTo(directory.path(), "doc.indd");
        auto opened = ReadOnlyFile::open(path);
        // A reference into opened, which must outlive it. std::get throws if opening gave the
        // other alternative, and that fails the test.
        auto& file = std::get<ReadOnlyFile>(opened);
        PieceReader reader(file, BuildRecordSearch::carryLength, GetParam().largestRead);

        // The record search fed the scan's pieces finds what it finds in the whole document.
        BuildRecordSearch records(paginox::ByteOrder::LittleEndian, 7, 5, GetParam().width);
        // Takes the default width and gets the text in one call, as a single last piece at offset
        // 0, so piece boundaries cannot affect the expected record.
        BuildRecordSearch wholeDocument(paginox::ByteOrder::LittleEndian, 7, 5);
        wholeDocument.search(document, 0, true);

        int yields = 0;
        const BlockScanResult result = paginox::scanBlocks(
            reader, stop, rescanMarker,
            [&] {
                ++yields;
                return true;
            },
            records, GetParam().width);
        const ReferenceScan main = referenceScan(document, stop);
        ASSERT_EQ(result.mainBlockOffset, main.finalBlock) << "round " << round;
        // Runs of blocks that hold nothing are passed over at once, with one yield for the run.
        ASSERT_LE(yields, main.yields) << "round " << round;
        // The number of yields may shrink, but a scan that passes over at least one block must
        // still yield.
        ASSERT_EQ(yields > 0, main.yields > 0) << "round " << round;
        // The rescan result is compared only when the main scan ran out of document. Reaching the
        // end is not enough, since the last block may itself pass the stop test, so that block is
        // checked again. The clamp keeps substr from throwing when finalBlock is past the end.
        if (main.finalBlock + scanBlockSize >= document.size() &&
            !holdsAll(document.substr(std::min<std::size_t>(main.finalBlock, document.size()),
                                      scanBlockSize),
                      stop)) {
            ASSERT_EQ(result.rescanBlockOffset, referenceScan(document, {rescanMarker}).finalBlock)
                << "round " << round;
        }
        // The scan can stop early; records has then seen only part of the document and needs the
        // rest before newest() is comparable.
        while (const auto piece = reader.next())
            records.search(piece->text, piece->textStart, piece->last);
        const auto found = records.newest();
        const auto expected = wholeDocument.newest();
        // Must precede the field checks: expected is dereferenced on the strength of found alone.
        ASSERT_EQ(found.has_value(), expected.has_value()) << "round " << round;
        if (found) {
            ASSERT_EQ(found->build, expected->build) << "round " << round;
            ASSERT_EQ(found->edition, expected->edition) << "round " << round;
        }
    }
}

// Fields left out take their defaults. The small read sizes are below one block: at 100 bytes a
// read, a 6144-byte block spans at least 62 reads.
INSTANTIATE_TEST_SUITE_P(
    Documents, BlockScanTest,
    ::testing::Values(
        Sprinkling{"sparse pieces over 2 MB", 2200 * 1024, 60},
        Sprinkling{"dense pieces over 200 KB", 200 * 1024, 600},
        Sprinkling{"sparse pieces over 2 MB, portable search", 2200 * 1024, 60,
                   PieceReader::largestReadSize, PatternMatcher::Width::Portable},
        Sprinkling{"dense pieces over 200 KB, read 1000 bytes at a time", 200 * 1024, 600, 1000},
        Sprinkling{"dense pieces over 100 KB, read 100 bytes at a time, portable search",
                   100 * 1024, 300, 100, PatternMatcher::Width::Portable}));

TEST(BlockScanGrowthTest, stopsAtTheSizeTheDocumentHadWhenOpened) {
    TemporaryDirectory directory;
    const auto path = DocumentBuilder::bigEndian(6)
                          .resize(scanStart + 10 * scanStep)
                          .writeTo(directory.path(), "doc.indd");
    auto opened = ReadOnlyFile::open(path);
    auto& file = std::get<ReadOnlyFile>(opened);
    PieceReader reader(file, BuildRecordSearch::carryLength);
    // The document grows after it was opened; the scan must not follow it.
    DocumentBuilder::bigEndian(6)
        .resize(scanStart + 10 * scanStep)
        .buildRecord(scanStart + 20 * scanStep, 0x00, "6.0.6.622")
        .writeTo(directory.path(), "doc.indd");
    // Set for big-endian and version 6 to match the document built above.
    BuildRecordSearch records(paginox::ByteOrder::BigEndian, 6, 0);
    const auto result =
        paginox::scanBlocks(reader, {"\x4E\x0D\x66\x0E\x30\x6A\x30", "@\t"}, "@\t6.", {}, records);
    // Block 9 ends at scanStart + 9 * 4096 + 6144, which is 2048 bytes past the opened size, while
    // block 8 ends 2048 bytes short of it. Following the growth would give a later block.
    EXPECT_EQ(result.mainBlockOffset, scanStart + 9 * scanStep);
}

} // namespace
