#include <paginox/font_lookup.h>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace paginox {

namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// True when the system has a font with all the given string properties. fontconfig loads its
// configuration on first use and guards it itself.
bool anyFontWith(std::initializer_list<std::pair<const char*, const std::string*>> properties) {
    const Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    for (const auto& [object, value] : properties)
        FcPatternAddString(pattern.get(), object, reinterpret_cast<const FcChar8*>(value->c_str()));
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> wanted(
        FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), wanted.get()), FcFontSetDestroy);
    return fonts && fonts->nfont > 0;
}

} // namespace

bool isFontInstalled(const FontUse& font) {
    if (!font.name.empty() && anyFontWith({{FC_POSTSCRIPT_NAME, &font.name}}))
        return true;
    if (font.family.empty())
        return false;
    if (font.face.empty())
        return anyFontWith({{FC_FAMILY, &font.family}});
    return anyFontWith({{FC_FAMILY, &font.family}, {FC_STYLE, &font.face}});
}

void checkFonts(std::vector<FontUse>& fonts, const FontLookup& lookup) {
    for (FontUse& font : fonts)
        font.installed = lookup(font);
}

} // namespace paginox
