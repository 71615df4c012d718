#pragma once

#include <paginox/xmp_details.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace paginox {

// Whether a font is available: installed on this machine, or in a package.
using FontLookup = std::function<bool(const FontUse&)>;

// Looks the font up among the system's fonts (fontconfig): by its PostScript name first, then
// by its family and face (by its family alone where the face is not recorded). Names compare
// ignoring ASCII case, and spaces except in faces. The system's fonts are listed once, and again
// when fontconfig finds them changed. Safe to call from several threads at once.
bool isFontInstalled(const FontUse& font);

// Whether a checked font is neither installed nor in the package.
bool isMissing(const FontUse& font);

// Sets each font's installed through the lookup, and its packaged from the "Document fonts"
// folder beside the file (packaged_fonts.h), which is read once for all the fonts. The fonts
// may come from any kind of file; only their names are looked at.
void checkFonts(std::vector<FontUse>& fonts, const std::filesystem::path& file,
                const FontLookup& installed = isFontInstalled);

} // namespace paginox
