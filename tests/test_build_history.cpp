/*
 * Inspects synthetic and real documents with inspectWithHistory and compares the saved builds it
 * gathers with lists worked out another way. The synthetic document mixes usable build records
 * with stray ones. historyOf runs the inspection with and without the history and returns the
 * builds as pairs, while historyReadAlone searches the whole file in one piece as the reference.
 * The remaining tests cover a header without a recorded release, a yield callback that cancels,
 * and a file that is not there.
 */
#include "document_builder.h"
#include "record_search.h"

#include <paginox/build_history.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace paginox {
namespace {

using testing::DocumentBuilder;
using testing::TemporaryDirectory;

const std::filesystem::path realDocuments = PAGINOX_REAL_DOCUMENTS;
constexpr std::size_t recordsAt = 50000;

// A CS6 document converted by CC 2018 and saved again, with stray text that looks like builds.
DocumentBuilder convertedDocument(DocumentBuilder builder) {
    // The closing resize sets the length to 52,000 bytes, past the last record at 50,900, so no
    // record is cut off.
    return builder.taggedBuild(recordsAt, 1, "8.1.0.420")
        .taggedBuild(recordsAt + 100, 7, "12.1.0.56") // an edition code not understood
        .taggedBuild(recordsAt + 200, 1, "192.168.1.5")
        .taggedBuild(recordsAt + 300, 0, "13.0.0.125")
        .taggedBuild(recordsAt + 400, 0, "14.0.0.1") // past the header's release
        .taggedBuild(recordsAt + 500, 1, "2.0.0.5")  // before CS
        .taggedBuild(recordsAt + 600, 3, "13.0.1.207")
        .taggedBuild(recordsAt + 700, 1, "8.1.0.420")
        .taggedBuild(recordsAt + 800, 0, "13.0.1.207") // the first record's edition stands
        .taggedBuild(recordsAt + 900, 1, "13.0.x.1")
        .resize(recordsAt + 2000);
}

using History = std::vector<std::pair<std::string, Edition>>;

// std::get throws when the outcome is a cancellation or a failure, so the path must be one that
// can be inspected. The expectations do not stop the test: a difference is reported and the
// history is still returned.
History historyOf(const std::filesystem::path& path, const InspectionSettings& settings = {}) {
    std::vector<SavedBuild> saved;
    const auto facts = std::get<DocumentFacts>(inspectWithHistory(path, saved, {}, settings));
    // Gathering the history changes none of the facts.
    const auto alone = std::get<DocumentFacts>(inspectDocument(path, {}, settings));
    EXPECT_EQ(facts.build, alone.build);
    EXPECT_EQ(facts.edition, alone.edition);
    EXPECT_EQ(facts.answeredBy, alone.answeredBy);
    EXPECT_EQ(facts.complete, alone.complete);
    History history;
    for (const SavedBuild& build : saved)
        history.emplace_back(build.build, build.edition);
    return history;
}

// The history as the portable search of every build finds it in the whole file at once, with
// no seam between pieces.
History historyReadAlone(const std::filesystem::path& path, ByteOrder byteOrder, int major) {
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // Byte order and release are passed in from the facts the inspection found, so this reference
    // is independent in how it finds the records, not in how the header is read.
    EveryBuildSearch records(byteOrder, 3, major, SearchWidth::Portable);
    records.search(text, 0, true);
    History history;
    for (const BuildRecord& record : records.builds())
        history.emplace_back(record.build, record.edition);
    return history;
}

class SaveHistory : public ::testing::TestWithParam<bool> {};

TEST_P(SaveHistory, holdsEachBuildOfARecognisedReleaseOnceInVersionOrder) {
    TemporaryDirectory dir;
    const bool bigEndian = GetParam();
    const auto path = convertedDocument(bigEndian ? DocumentBuilder::bigEndian(13)
                                                  : DocumentBuilder::littleEndian(13))
                          .writeTo(dir.path(), "a.indd");
    const std::vector<std::pair<std::string, Edition>> expected = {
        {"8.1.0.420", Edition::Windows},
        {"13.0.0.125", Edition::Macintosh},
        {"13.0.1.207", Edition::Windows},
    };
    EXPECT_EQ(historyOf(path), expected);
    // The last is the build the result window shows.
    EXPECT_EQ(std::get<DocumentFacts>(inspectDocument(path)).build, "13.0.1.207");
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, SaveHistory, ::testing::Bool(), [](const auto& info) {
    return info.param ? "bigEndian" : "littleEndian";
});

// Whether the scan's answer stands early (CS6) or the records are searched to the end
// (CC 2018), and with reads small enough to put many seams into the documents.
TEST(SaveHistory, ofRealDocumentsIsTheWholeFilesHistoryWhereverTheInspectionStops) {
    struct Case {
        const char* file;
        Answer answeredBy;
    };
    const Case cases[] = {
        {"cs6-windows.indd", Answer::Rescan},
        {"cc2018-test_1_page.indd", Answer::BuildRecords},
        {"cc2018-test_multi_page.indd", Answer::BuildRecords},
        {"cc2018-test_no_preview.indd", Answer::BuildRecords},
    };
    for (const Case& real : cases) {
        SCOPED_TRACE(real.file);
        const auto path = realDocuments / real.file;
        const auto facts = std::get<DocumentFacts>(inspectDocument(path));
        ASSERT_EQ(facts.answeredBy, real.answeredBy);
        const History expected = historyReadAlone(path, facts.byteOrder, *facts.major);
        // Without this check two empty histories would pass as equal, and back() needs an element.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected.back().first, facts.build);
        EXPECT_EQ(historyOf(path), expected);
        EXPECT_EQ(historyOf(path, {4096, SearchWidth::Portable}), expected);
    }
}

TEST(SaveHistory, isEmptyWhereTheHeaderNamesNoRecordedRelease) {
    TemporaryDirectory dir;
    // The same records give three builds under a header of release 13, so the empty history here
    // comes from the header's release 2, not from a lack of records.
    const auto beforeCs =
        convertedDocument(DocumentBuilder::littleEndian(2)).writeTo(dir.path(), "old.indd");
    EXPECT_TRUE(historyOf(beforeCs).empty());
    // The ten bytes of text overwrite the start of the header, while the records further on stay
    // in place.
    const auto noDocument = convertedDocument(DocumentBuilder::littleEndian(13))
                                .put(0, "plain text")
                                .writeTo(dir.path(), "text.indd");
    EXPECT_TRUE(historyOf(noDocument).empty());
}

TEST(SaveHistory, endsCancelledWhenTheYieldPointAsks) {
    TemporaryDirectory dir;
    const auto path = convertedDocument(DocumentBuilder::littleEndian(13))
                          .resize(4 << 20)
                          .writeTo(dir.path(), "a.indd");
    std::vector<SavedBuild> history;
    int calls = 0;
    const InspectionOutcome outcome = inspectWithHistory(path, history, [&calls] {
        ++calls;
        return false;
    });
    EXPECT_TRUE(std::holds_alternative<InspectionCancelled>(outcome));
    // One call means that the first false ends the inspection and the callback is not asked again.
    EXPECT_EQ(calls, 1);
}

TEST(SaveHistory, ofAMissingFileIsAFailure) {
    TemporaryDirectory dir;
    std::vector<SavedBuild> history;
    EXPECT_TRUE(std::holds_alternative<InspectionFailure>(
        inspectWithHistory(dir.path() / "missing.indd", history)));
}

} // namespace
} // namespace paginox
