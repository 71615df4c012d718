#include "document_builder.h"

#include <paginox/build_history.h>

#include <gtest/gtest.h>

namespace paginox {
namespace {

using testing::DocumentBuilder;
using testing::TemporaryDirectory;

constexpr std::size_t recordsAt = 50000;

// A CS6 document converted by CC 2018 and saved again, with stray text that looks like builds.
DocumentBuilder convertedDocument(DocumentBuilder builder) {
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

std::vector<std::pair<std::string, Edition>> historyOf(const std::filesystem::path& path) {
    const auto facts = std::get<DocumentFacts>(inspectDocument(path));
    const BuildHistoryOutcome outcome = readBuildHistory(path, facts);
    std::vector<std::pair<std::string, Edition>> history;
    for (const SavedBuild& saved : std::get<std::vector<SavedBuild>>(outcome))
        history.emplace_back(saved.build, saved.edition);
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

TEST(SaveHistory, isEmptyWhereTheHeaderNamesNoRecordedRelease) {
    TemporaryDirectory dir;
    const auto beforeCs =
        convertedDocument(DocumentBuilder::littleEndian(2)).writeTo(dir.path(), "old.indd");
    EXPECT_TRUE(historyOf(beforeCs).empty());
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
    const auto facts = std::get<DocumentFacts>(inspectDocument(path));
    int calls = 0;
    const BuildHistoryOutcome outcome = readBuildHistory(path, facts, [&calls] {
        ++calls;
        return false;
    });
    EXPECT_TRUE(std::holds_alternative<InspectionCancelled>(outcome));
    EXPECT_EQ(calls, 1);
}

TEST(SaveHistory, ofAMissingFileIsAFailure) {
    TemporaryDirectory dir;
    DocumentFacts facts;
    facts.isDocument = true;
    facts.major = 13;
    EXPECT_TRUE(std::holds_alternative<InspectionFailure>(
        readBuildHistory(dir.path() / "missing.indd", facts)));
}

} // namespace
} // namespace paginox
