/*
 * Turns the names of fontconfig's fonts into folded keys in three sets, and answers whether a font
 * is known by folding its names the same way. Adding and asking must fold alike, or equal names
 * would no longer meet.
 */
#include "font_catalogue.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace paginox {

namespace {

std::string folded(std::string_view name, bool dropSpaces) {
    std::string key;
    for (const char c : name) {
        if (dropSpaces && c == ' ')
            continue;
        // The cast matters: std::tolower is undefined for the negative values a plain char can
        // hold.
        key += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// The line break keeps the parts apart: without it, family "ab" with face "c" and family "a" with
// face "bc" would share a key.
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

} // namespace

void FontCatalogue::add(const FcFontSet* fonts) {
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        for (const auto& name : stringsOf(font, FC_POSTSCRIPT_NAME))
            postScriptNames_.insert(folded(name, true));
        const auto styles = stringsOf(font, FC_STYLE);
        // A font can carry its family and style in several languages, so each family name is
        // paired with each style.
        for (const auto& family : stringsOf(font, FC_FAMILY)) {
            families_.insert(folded(family, true));
            for (const auto& style : styles)
                familyFaces_.insert(familyFace(family, style));
        }
    }
}

bool FontCatalogue::has(const FontUse& font) const {
    if (!font.name.empty() && postScriptNames_.count(folded(font.name, true)))
        return true;
    if (font.family.empty())
        return false;
    if (font.face.empty())
        return families_.count(folded(font.family, true)) > 0;
    return familyFaces_.count(familyFace(font.family, font.face)) > 0;
}

} // namespace paginox
