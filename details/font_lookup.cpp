#include <paginox/font_lookup.h>

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace paginox {

namespace {

// Names compared as fontconfig compares them when it lists fonts: ignoring ASCII case, and for
// families and PostScript names spaces as well.
std::string folded(std::string_view name, bool dropSpaces) {
    std::string key;
    for (const char c : name) {
        if (dropSpaces && c == ' ')
            continue;
        key += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string familyFace(std::string_view family, std::string_view face) {
    return folded(family, true) + '\n' + folded(face, false);
}

std::vector<std::string> stringsOf(FcPattern* font, const char* object) {
    std::vector<std::string> values;
    FcChar8* value = nullptr;
    for (int index = 0; FcPatternGetString(font, object, index, &value) == FcResultMatch; ++index)
        values.emplace_back(reinterpret_cast<const char*>(value));
    return values;
}

// The names of the system's fonts, listed once rather than for every font looked up: a
// desktop may have thousands.
class FontCatalogue {
public:
    explicit FontCatalogue(FcConfig* config) {
        const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(),
                                                                          FcPatternDestroy);
        const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> names(
            FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, nullptr), FcObjectSetDestroy);
        const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
            FcFontList(config, all.get(), names.get()), FcFontSetDestroy);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcPattern* font = fonts->fonts[i];
            for (const auto& name : stringsOf(font, FC_POSTSCRIPT_NAME))
                postScriptNames_.insert(folded(name, true));
            const auto styles = stringsOf(font, FC_STYLE);
            for (const auto& family : stringsOf(font, FC_FAMILY)) {
                families_.insert(folded(family, true));
                for (const auto& style : styles)
                    familyFaces_.insert(familyFace(family, style));
            }
        }
    }

    bool has(const FontUse& font) const {
        if (!font.name.empty() && postScriptNames_.count(folded(font.name, true)))
            return true;
        if (font.family.empty())
            return false;
        if (font.face.empty())
            return families_.count(folded(font.family, true)) > 0;
        return familyFaces_.count(familyFace(font.family, font.face)) > 0;
    }

private:
    std::unordered_set<std::string> postScriptNames_;
    std::unordered_set<std::string> families_;
    std::unordered_set<std::string> familyFaces_;
};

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
        catalogue = std::make_unique<FontCatalogue>(config);
        listedConfig = config;
    }
    return catalogue->has(font);
}

void checkFonts(std::vector<FontUse>& fonts, const FontLookup& lookup) {
    for (FontUse& font : fonts)
        font.installed = lookup(font);
}

} // namespace paginox
