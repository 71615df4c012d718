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
};

class OpensIn : public ::testing::TestWithParam<OpensInCase> {};

TEST_P(OpensIn, namesTheDocumentsOwnRelease) {
    EXPECT_EQ(opensIn(GetParam().facts), GetParam().release);
}

const DocumentFacts noDocument = [] {
    DocumentFacts facts = documentOf(13, 0);
    facts.isDocument = false;
    return facts;
}();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Releases, OpensIn, ::testing::Values(
    OpensInCase{"cs55NeedsCs55", documentOf(7, 5, "7.5.3.100"), "Adobe InDesign CS5.5"},
    OpensInCase{"cs55ByItsHeaderAlone", documentOf(7, 5), "Adobe InDesign CS5.5"},
    OpensInCase{"cs5", documentOf(7, 0, "7.0.4.553"), "Adobe InDesign CS5"},
    OpensInCase{"cc2018", documentOf(13, 0, "13.0.1.207"), "Adobe InDesign CC 2018"},
    OpensInCase{"pastTheReleaseTable", documentOf(22, 0), "Ver.22"},
    OpensInCase{"beforeCs", documentOf(2, 0), std::nullopt},
    OpensInCase{"noVersion", documentOf(std::nullopt, std::nullopt), std::nullopt},
    OpensInCase{"noDocument", noDocument, std::nullopt}),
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
