#include <paginox/opens_in.h>

#include <gtest/gtest.h>

namespace paginox {
namespace {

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
    std::optional<std::string> release;
    bool idmlForOlderReleases; // CS4 and later export IDML, which CS4 and later open
};

class OpensIn : public ::testing::TestWithParam<OpensInCase> {};

TEST_P(OpensIn, namesTheDocumentsOwnRelease) {
    EXPECT_EQ(opensIn(GetParam().facts), GetParam().release);
}

TEST_P(OpensIn, offersAnIdmlExportToOlderReleasesFromCs4On) {
    const auto route = olderReleases(GetParam().facts);
    ASSERT_EQ(route.has_value(), GetParam().idmlForOlderReleases);
    if (route) {
        EXPECT_EQ(route->exportFormat, "IDML");
        EXPECT_EQ(route->opensIn, "Adobe InDesign CS4");
    }
}

DocumentFacts ofKind(FileKind kind) {
    DocumentFacts facts = documentOf(20, 5);
    facts.kind = kind;
    return facts;
}

const DocumentFacts noDocument = [] {
    DocumentFacts facts = documentOf(13, 0);
    facts.isDocument = false;
    return facts;
}();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Releases, OpensIn, ::testing::Values(
    OpensInCase{"cs55NeedsCs55", documentOf(7, 5, "7.5.3.100"), "Adobe InDesign CS5.5", true},
    OpensInCase{"cs55ByItsHeaderAlone", documentOf(7, 5), "Adobe InDesign CS5.5", true},
    OpensInCase{"cs5", documentOf(7, 0, "7.0.4.553"), "Adobe InDesign CS5", true},
    OpensInCase{"cs4", documentOf(6, 0, "6.0.4.578"), "Adobe InDesign CS4", true},
    OpensInCase{"cs3", documentOf(5, 0, "5.0.4.682"), "Adobe InDesign CS3", false},
    OpensInCase{"cc2018", documentOf(13, 0, "13.0.1.207"), "Adobe InDesign CC 2018", true},
    OpensInCase{"pastTheReleaseTable", documentOf(22, 0), "Ver.22", true},
    OpensInCase{"beforeCs", documentOf(2, 0), std::nullopt, false},
    OpensInCase{"noVersion", documentOf(std::nullopt, std::nullopt), std::nullopt, false},
    OpensInCase{"noDocument", noDocument, std::nullopt, false},
    // A template exports as a document does; a book or library opens in its own release but
    // has no IDML. An interchange file's oldest release is in its instruction, not its facts.
    OpensInCase{"template", ofKind(FileKind::Template), "Adobe InDesign 2025", true},
    OpensInCase{"book", ofKind(FileKind::Book), "Adobe InDesign 2025", false},
    OpensInCase{"library", ofKind(FileKind::Library), "Adobe InDesign 2025", false},
    OpensInCase{"idml", ofKind(FileKind::Idml), std::nullopt, false},
    OpensInCase{"snippet", ofKind(FileKind::Snippet), std::nullopt, false},
    OpensInCase{"inx", ofKind(FileKind::Inx), std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ReleaseOfABuild, isNamedAsTheResultWindowNamesReleases) {
    EXPECT_EQ(releaseOf({"8.1.0.420", Edition::Windows}), "Adobe InDesign CS6");
    EXPECT_EQ(releaseOf({"7.5.3.100", Edition::Macintosh}), "Adobe InDesign CS5.5");
    EXPECT_EQ(releaseOf({"13.0.1.207", Edition::Windows}), "Adobe InDesign CC 2018");
    EXPECT_EQ(releaseOf({"30.0.0.1", Edition::Windows}), "Ver.30");
}

} // namespace
} // namespace paginox
