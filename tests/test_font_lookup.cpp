#include <paginox/font_lookup.h>

#include <gtest/gtest.h>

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

TEST(CheckFonts, asksTheLookupForEachFont) {
    std::vector<FontUse> fonts = {font("A-Regular"), font("B-Bold")};
    checkFonts(fonts, [](const FontUse& use) { return use.name == "B-Bold"; });
    EXPECT_EQ(fonts[0].installed, false);
    EXPECT_EQ(fonts[1].installed, true);
}

} // namespace
} // namespace paginox
