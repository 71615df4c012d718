#include "document_builder.h"

#include <paginox/font_lookup.h>
#include <paginox/packaged_fonts.h>

#include <gtest/gtest.h>

#include <fstream>

namespace paginox {
namespace {

FontUse font(std::string name, std::string family = {}, std::string face = {}) {
    FontUse use;
    use.name = std::move(name);
    use.family = std::move(family);
    use.face = std::move(face);
    return use;
}

struct FontCase {
    const char* name;
    FontUse font;
    bool installed;
};

class FontLookupHere : public ::testing::TestWithParam<FontCase> {};

// DejaVu Sans is installed with the build's packages (fonts-dejavu-core).
TEST_P(FontLookupHere, findsTheFontsOfThisMachine) {
    EXPECT_EQ(isFontInstalled(GetParam().font), GetParam().installed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fonts, FontLookupHere, ::testing::Values(
    FontCase{"byPostScriptName", font("DejaVuSans-Bold"), true},
    FontCase{"byFamilyAndFace", font("DejaVuSansPS-Renamed", "DejaVu Sans", "Bold"), true},
    FontCase{"byFamilyAlone", font("", "DejaVu Sans"), true},
    FontCase{"familyWithoutThatFace", font("DejaVuSans-Wobbly", "DejaVu Sans", "Wobbly"), false},
    FontCase{"madeUp", font("ZelmontGrotesk-Regular", "Zelmont Grotesk", "Regular"), false},
    FontCase{"nothingRecorded", font(""), false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A job folder with DejaVu Sans (Book) in its "Document fonts" under a name that tells nothing,
// beside a file that not yet exists.
class PackageFolder : public ::testing::Test {
protected:
    PackageFolder() {
        std::filesystem::create_directories(fonts);
        std::filesystem::copy_file(PAGINOX_DEJAVU_SANS, fonts / "Zelmont-Regular.ttf");
        std::ofstream(fonts / "AdobeFnt.lst") << "not a font";
    }

    testing::TemporaryDirectory dir;
    const std::filesystem::path fonts = dir.path() / documentFontsFolder;
    const std::filesystem::path file = dir.path() / "job.indd";
};

TEST_F(PackageFolder, holdsTheFontsItsFilesNameInside) {
    const FontLookup packaged = packagedFontsBeside(file);
    EXPECT_TRUE(packaged(font("DejaVuSans")));
    EXPECT_TRUE(packaged(font("dejavu sans")));
    EXPECT_TRUE(packaged(font("NotItsPostScriptName", "DejaVu Sans", "Book")));
    EXPECT_FALSE(packaged(font("DejaVuSans-Bold", "DejaVu Sans", "Bold")));
    // The font file's own name is no font's name.
    EXPECT_FALSE(packaged(font("Zelmont-Regular", "Zelmont", "Regular")));
    // Nor is a font beside a file of another folder.
    EXPECT_FALSE(packagedFontsBeside(dir.path() / "elsewhere" / "job.indd")(font("DejaVuSans")));
}

TEST_F(PackageFolder, makesItsFontsPresentThoughNotInstalled) {
    std::vector<FontUse> uses = {font("DejaVuSans"), font("B-Bold"), font("C-Light")};
    checkFonts(uses, file, [](const FontUse& use) { return use.name == "B-Bold"; });
    EXPECT_EQ(uses[0].installed, false);
    EXPECT_EQ(uses[0].packaged, true);
    EXPECT_FALSE(isMissing(uses[0]));
    EXPECT_EQ(uses[1].installed, true);
    EXPECT_EQ(uses[1].packaged, false);
    EXPECT_FALSE(isMissing(uses[1]));
    EXPECT_EQ(uses[2].packaged, false);
    EXPECT_TRUE(isMissing(uses[2]));
}

} // namespace
} // namespace paginox
