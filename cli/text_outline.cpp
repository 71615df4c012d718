/*
 * Turns text into a painter path of bold letters. Fontconfig picks the font file, FreeType loads
 * each glyph, and its outline walk calls the callbacks here, which append to the path through a
 * sink carrying the pen position and scale. Without a usable font the path comes back empty, so
 * callers must allow for that.
 */
#include "text_outline.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <memory>
#include <optional>
#include <string>

namespace paginox {

namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

std::optional<FontFile> boldSansSerif() {
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                       FcConfigDestroy);
    if (!config)
        return std::nullopt;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold")), FcPatternDestroy);
    if (!pattern)
        return std::nullopt;
    // Both substitutions come before the match, since FcFontMatch expects a pattern with the
    // configuration's rules and defaults already filled in.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    // The string belongs to match, so it is copied before match is destroyed. Without an FC_INDEX,
    // index stays 0.
    FontFile font{reinterpret_cast<const char*>(file)};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.index);
    return font;
}

// Where a glyph's outline goes: font units, y up, become pixels, y down, at the pen.
struct OutlineSink {
    QPainterPath* path;
    qreal penX;
    qreal scale;

    QPointF point(const FT_Vector* v) const { return {penX + v->x * scale, -v->y * scale}; }
    static OutlineSink& of(void* user) { return *static_cast<OutlineSink*>(user); }
};

int moveTo(const FT_Vector* to, void* user) {
    OutlineSink& sink = OutlineSink::of(user);
    // FreeType does not announce the end of a contour, so each new one closes the last;
    // boldTextOutline closes a glyph's final one.
    sink.path->closeSubpath();
    sink.path->moveTo(sink.point(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    OutlineSink& sink = OutlineSink::of(user);
    sink.path->lineTo(sink.point(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    OutlineSink& sink = OutlineSink::of(user);
    sink.path->quadTo(sink.point(control), sink.point(to));
    return 0;
}

int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    OutlineSink& sink = OutlineSink::of(user);
    sink.path->cubicTo(sink.point(control1), sink.point(control2), sink.point(to));
    return 0;
}

} // namespace

QPainterPath boldTextOutline(const QString& text, qreal pixelSize) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const std::optional<FontFile> font = boldSansSerif();
    FT_Library library = nullptr;
    if (!font || FT_Init_FreeType(&library) != 0)
        return path;
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(
        library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, font->path.c_str(), font->index, &face) != 0)
        return path;
    // Declared after libraryOwner so that it is destroyed first: FT_Done_FreeType also frees the
    // library's faces, and the face would otherwise be released twice.
    const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, FT_Done_Face);
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return path;

    static const FT_Outline_Funcs walk = {moveTo, lineTo, conicTo, cubicTo, 0, 0};
    // With 2048 units to the em and a pixelSize of 20.48 the scale is 0.01, so a point at (100,
    // 700) lands at (penX + 1, -7), above the baseline.
    OutlineSink sink{&path, 0, pixelSize / face->units_per_EM};
    for (const char32_t character : text.toUcs4()) {
        // No size is set on the face, so glyphs load in font units and the sink scales them. A
        // character that fails to load leaves the pen where it was.
        if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
            continue;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Decompose(&face->glyph->outline, &walk, &sink);
        sink.path->closeSubpath();
        sink.penX += face->glyph->advance.x * sink.scale;
    }
    return path;
}

} // namespace paginox
