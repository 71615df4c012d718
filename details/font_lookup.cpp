#include <paginox/font_lookup.h>

#include <paginox/packaged_fonts.h>

#include "font_catalogue.h"

#include <memory>
#include <mutex>

namespace paginox {

namespace {

// The system's fonts, listed once rather than for every font looked up: a desktop may have
// thousands.
std::unique_ptr<FontCatalogue> systemFonts(FcConfig* config) {
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(),
                                                                      FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> names(
        FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, nullptr), FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(config, all.get(), names.get()), FcFontSetDestroy);
    return std::make_unique<FontCatalogue>(fonts.get());
}

std::mutex catalogueLock;

} // namespace

bool isFontInstalled(const FontUse& font) {
    static FcConfig* listedConfig = nullptr;
    static std::unique_ptr<FontCatalogue> catalogue;
    const std::lock_guard<std::mutex> lock(catalogueLock);
    // fontconfig looks for new fonts now and then, and then makes a new configuration, whose
    // fonts are listed again.
    FcInitBringUptoDate();
    FcConfig* config = FcConfigGetCurrent();
    if (!catalogue || config != listedConfig) {
        catalogue = systemFonts(config);
        listedConfig = config;
    }
    return catalogue->has(font);
}

bool isMissing(const FontUse& font) {
    return font.installed == false && font.packaged != true;
}

void checkFonts(std::vector<FontUse>& fonts, const std::filesystem::path& file,
                const FontLookup& installed) {
    if (fonts.empty())
        return;
    const FontLookup packaged = packagedFontsBeside(file);
    for (FontUse& font : fonts) {
        font.installed = installed(font);
        font.packaged = packaged(font);
    }
}

} // namespace paginox
