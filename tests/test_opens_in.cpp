/*
 * Checks what the facts about a document say about opening it: opensIn() names its own release,
 * olderReleases() gives the export for going further back, and releaseOf() names the release of a
 * build. The facts are put together by hand, so no file is read. Both parameterized tests run over
 * the same table, so a row states the two answers expected for one set of facts.
 */
#include <paginox/opens_in.h>

#include <gtest/gtest.h>

namespace paginox {
namespace {

// The source of the answer follows from the build: with one the facts count as read from build
// records, without one as nothing found. A row such as documentOf(7, 5) therefore tests the
// version numbers alone.
DocumentFacts documentOf(std::optional<int> major, std::optional<int> minor,
                         std::optional<std::string> build = std::nullopt) {
    DocumentFacts facts;
    facts.isDocument = true;
    facts.major = major;
    facts.minor = minor;
    facts.build = build;
    facts.edition = Edition::Windows;
    facts.answeredBy = build ? Answer::BuildRecords : Answer::NothingFound;
    return facts;
}

struct OpensInCase {
    const char* name;
    DocumentFacts facts;
    // Empty where no release can be named, as for version 2.0 or for no version at all.
    std::optional<std::string> release;
    // The export an older release opens, and the oldest release that opens it: CS2 to CS4
    // export INX, which the release before opens; later releases IDML, which CS4 opens.
    std::optional<OlderReleaseRoute> route;
};

class OpensIn : public ::testing::TestWithParam<OpensInCase> {};

TEST_P(OpensIn, namesTheDocumentsOwnRelease) {
    EXPECT_EQ(opensIn(GetParam().facts), GetParam().release);
}

TEST_P(OpensIn, offersTheExportThatTheReleasesBeforeOpen) {
    const auto route = olderReleases(GetParam().facts);
    // Stops the test when just one side has a route, so the expected route is there whenever it is
    // read below.
    ASSERT_EQ(route.has_value(), GetParam().route.has_value());
    if (route) {
        EXPECT_EQ(route->exportFormat, GetParam().route->exportFormat);
        EXPECT_EQ(route->opensIn, GetParam().route->opensIn);
    }
}

// Keeps version 20.5 for all kinds, so that the rows built with it differ in the kind alone.
DocumentFacts ofKind(FileKind kind) {
    DocumentFacts facts = documentOf(20, 5);
    facts.kind = kind;
    return facts;
}

// Carries version 13.0, so that the empty answers come from isDocument being false and not from an
// unknown version.
const DocumentFacts noDocument = [] {
    DocumentFacts facts = documentOf(13, 0);
    facts.isDocument = false;
    return facts;
}();

// One route serves the rows from 7.0 upwards, since CS4 opens IDML whichever of those releases
// wrote it.
const OlderReleaseRoute idml{"IDML", "Adobe InDesign CS4"};

// INX goes back a single release, so the target changes with the version: 6.0 leads to CS3, 5.0 to
// CS2 and 4.0 to CS, while 3.0 has no route.
OlderReleaseRoute inxFor(const char* release) {
    return {"INX", release};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Releases, OpensIn, ::testing::Values(
    OpensInCase{"cs55NeedsCs55", documentOf(7, 5, "7.5.3.100"), "Adobe InDesign CS5.5", idml},
    OpensInCase{"cs55ByItsHeaderAlone", documentOf(7, 5), "Adobe InDesign CS5.5", idml},
    OpensInCase{"cs5", documentOf(7, 0, "7.0.4.553"), "Adobe InDesign CS5", idml},
    OpensInCase{"cs4", documentOf(6, 0, "6.0.4.578"), "Adobe InDesign CS4", inxFor("Adobe InDesign CS3")},
    OpensInCase{"cs3", documentOf(5, 0, "5.0.4.682"), "Adobe InDesign CS3", inxFor("Adobe InDesign CS2")},
    OpensInCase{"cs2", documentOf(4, 0, "4.0.5.688"), "Adobe InDesign CS2", inxFor("Adobe InDesign CS")},
    OpensInCase{"cs", documentOf(3, 0), "Adobe InDesign CS", std::nullopt},
    OpensInCase{"cc2018", documentOf(13, 0, "13.0.1.207"), "Adobe InDesign CC 2018", idml},
    OpensInCase{"pastTheReleaseTable", documentOf(22, 0), "Ver.22", idml},
    OpensInCase{"beforeCs", documentOf(2, 0), std::nullopt, std::nullopt},
    OpensInCase{"noVersion", documentOf(std::nullopt, std::nullopt), std::nullopt, std::nullopt},
    OpensInCase{"noDocument", noDocument, std::nullopt, std::nullopt},
    // A template exports as a document does; a book or library opens in its own release but
    // has no export. An interchange file's oldest release is in its instruction, not its facts.
    OpensInCase{"template", ofKind(FileKind::Template), "Adobe InDesign 2025", idml},
    OpensInCase{"book", ofKind(FileKind::Book), "Adobe InDesign 2025", std::nullopt},
    OpensInCase{"library", ofKind(FileKind::Library), "Adobe InDesign 2025", std::nullopt},
    OpensInCase{"idml", ofKind(FileKind::Idml), std::nullopt, std::nullopt},
    OpensInCase{"snippet", ofKind(FileKind::Snippet), std::nullopt, std::nullopt},
    OpensInCase{"inx", ofKind(FileKind::Inx), std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ReleaseOfABuild, isNamedAsTheResultWindowNamesReleases) {
    EXPECT_EQ(releaseOf({"8.1.0.420", Edition::Windows}), "Adobe InDesign CS6");
    // The minor number counts here: 7.5 is CS5.5, where 7.0 in the table above is CS5.
    EXPECT_EQ(releaseOf({"7.5.3.100", Edition::Macintosh}), "Adobe InDesign CS5.5");
    EXPECT_EQ(releaseOf({"13.0.1.207", Edition::Windows}), "Adobe InDesign CC 2018");
    // A major version without a name of its own falls back to "Ver." and the number, as 22 does in
    // the table.
    EXPECT_EQ(releaseOf({"30.0.0.1", Edition::Windows}), "Ver.30");
}

} // namespace
} // namespace paginox
