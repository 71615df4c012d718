/*
 * Builds fonts by hand, groups them with groupFontFamilies and checks what a family says of its
 * faces. The state at the sender and the state here are worked out separately: one suite sets only
 * atSender on its faces, the other only the flags that checked sets. Each suite compares the
 * family's state as well as the names of the faces behind it. A family named without faces goes
 * through the same calls.
 */
#include <paginox/font_families.h>

#include <gtest/gtest.h>

namespace paginox {
namespace {

// The name is joined from the members because the parameters have been moved from by then: "A" and
// "Bold" give "A-Bold". Without atSender the sender's state stays unrecorded.
FontUse face(std::string family, std::string face, std::optional<FontAtSender> atSender = {}) {
    FontUse use;
    use.family = std::move(family);
    use.face = std::move(face);
    use.name = use.family + "-" + use.face;
    use.atSender = atSender;
    return use;
}

// A face as checked here: installed, packaged or neither.
FontUse checked(FontUse use, bool installed, bool packaged = false) {
    // Sets both flags, so a face looked for and not found differs from one straight from face(),
    // for which no state here is expected.
    use.installed = installed;
    use.packaged = packaged;
    return use;
}

// Copies the face names in order, so a failed comparison prints names instead of addresses.
std::vector<std::string> namesOf(const std::vector<const FontUse*>& faces) {
    std::vector<std::string> names;
    for (const FontUse* use : faces)
        names.push_back(use->face);
    return names;
}

TEST(FontFamilies, groupEveryFaceOfAFamilyInTheOrderFirstListed) {
    // The two Noto Sans faces differ in type; keyed by family and type, the five fonts would make
    // four families, not three.
    FontUse trueType = face("Noto Sans", "Regular");
    trueType.type = "TrueType";
    FontUse openType = face("Noto Sans", "Bold");
    openType.type = "Open Type";
    FontUse unnamed;
    unnamed.name = "Ornaments";
    // The families are interleaved, so grouping only neighbours would split both Noto Sans and
    // Minion Pro.
    const auto families = groupFontFamilies(
        {trueType, face("Minion Pro", "Regular"), openType, unnamed, face("Minion Pro", "Bold")});
    ASSERT_EQ(families.size(), 3u);
    EXPECT_EQ(families[0].name, "Noto Sans");
    EXPECT_EQ(families[0].faces.size(), 2u);
    EXPECT_EQ(families[1].name, "Minion Pro");
    EXPECT_EQ(families[1].faces.size(), 2u);
    // A face whose family is not recorded is known by its PostScript name.
    EXPECT_EQ(families[2].name, "Ornaments");
    // Neither checked here nor recorded at the sender.
    EXPECT_EQ(families[0].here, std::nullopt);
    EXPECT_EQ(families[0].atSender, std::nullopt);
}

// Holds one state for each face. The test names the faces Face0, Face1 and so on by position, and
// notInstalled uses those names.
struct SenderCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<FontAtSender> faces;
    FamilyAtSender family;
    std::vector<std::string> notInstalled;
};

class FamilyAtTheSender : public ::testing::TestWithParam<SenderCase> {};

TEST_P(FamilyAtTheSender, isTakenFromItsFacesStates) {
    std::vector<FontUse> faces;
    for (const FontAtSender state : GetParam().faces)
        faces.push_back(face("Family", "Face" + std::to_string(faces.size()), state));
    const auto families = groupFontFamilies(faces);
    ASSERT_EQ(families.size(), 1u);
    // An installed face beside others that are not makes the family partly installed. With none
    // installed, missing faces outweigh a substituted one.
    EXPECT_EQ(families[0].atSender, GetParam().family);
    // A substituted face counts as not installed: {in, sub, in, na} lists Face1 and Face3.
    EXPECT_EQ(namesOf(facesNotInstalledAtSender(families[0])), GetParam().notInstalled);
}

constexpr auto in = FontAtSender::Installed;
constexpr auto sub = FontAtSender::Substituted;
constexpr auto na = FontAtSender::Missing;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Mixes, FamilyAtTheSender, ::testing::Values(
    SenderCase{"everyFaceInstalled", {in, in, in}, FamilyAtSender::Installed, {}},
    SenderCase{"someInstalled", {in, sub, in, na}, FamilyAtSender::PartlyInstalled,
               {"Face1", "Face3"}},
    // Times (T1) in a real export: four faces not available, one substituted.
    SenderCase{"noneInstalledOneMissing", {na, na, sub, na, na}, FamilyAtSender::Missing,
               {"Face0", "Face1", "Face2", "Face3", "Face4"}},
    SenderCase{"everyFaceSubstituted", {sub, sub}, FamilyAtSender::Substituted,
               {"Face0", "Face1"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct HereCase {
    const char* name;
    std::vector<FontUse> faces;
    // A packaged face decides over a missing one: Regular packaged and Black nowhere give
    // InPackage, with Black still listed as missing.
    FamilyHere family;
    // Can be empty for a missing family, when it was named without faces.
    std::vector<std::string> missing;
};

class FamilyHereCase : public ::testing::TestWithParam<HereCase> {};

TEST_P(FamilyHereCase, isTakenFromItsFacesLookUps) {
    const auto families = groupFontFamilies(GetParam().faces);
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].here, GetParam().family);
    EXPECT_EQ(namesOf(missingFaces(families[0])), GetParam().missing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Machines, FamilyHereCase, ::testing::Values(
    HereCase{"everyFaceInstalled",
             {checked(face("A", "Regular"), true), checked(face("A", "Bold"), true)},
             FamilyHere::Installed, {}},
    HereCase{"aFaceMissingInAnInstalledFamily",
             {checked(face("A", "Regular"), true), checked(face("A", "Black"), false),
              checked(face("A", "Bold"), true)},
             FamilyHere::PartlyInstalled, {"Black"}},
    // The package holds the faces the document uses, not every face of the family.
    HereCase{"somePackaged",
             {checked(face("A", "Regular"), false, true), checked(face("A", "Black"), false)},
             FamilyHere::InPackage, {"Black"}},
    HereCase{"noFaceFound",
             {checked(face("A", "Regular"), false), checked(face("A", "Bold"), false)},
             FamilyHere::Missing, {"Regular", "Bold"}},
    HereCase{"namedWithoutFacesAndInstalled", {checked(unlistedFamily("A"), true)},
             FamilyHere::Installed, {}},
    HereCase{"namedWithoutFacesAndNowhere", {checked(unlistedFamily("A"), false)},
             FamilyHere::Missing, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FontFamilies, keepAFamilyNamedWithoutFacesEmptyOfFaces) {
    // The entry from unlistedFamily creates the family without counting as one of its faces, yet
    // its look-up still decides the family's state here, as the suite above shows.
    const auto families = groupFontFamilies({checked(unlistedFamily("Publico Text"), true)});
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].name, "Publico Text");
    EXPECT_TRUE(families[0].faces.empty());
    EXPECT_EQ(families[0].atSender, std::nullopt);
}

} // namespace
} // namespace paginox
