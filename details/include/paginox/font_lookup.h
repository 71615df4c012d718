#pragma once

#include <paginox/xmp_details.h>

#include <functional>
#include <vector>

namespace paginox {

// Whether a font is installed on this machine.
using FontLookup = std::function<bool(const FontUse&)>;

// Looks the font up among the system's fonts (fontconfig): by its PostScript name first, then
// by its family and face (by its family alone where the face is not recorded). Names compare
// ignoring ASCII case, and spaces except in faces. The system's fonts are listed once, and again
// when fontconfig finds them changed. Safe to call from several threads at once.
bool isFontInstalled(const FontUse& font);

// Sets each font's installed.
void checkFonts(std::vector<FontUse>& fonts, const FontLookup& lookup = isFontInstalled);

} // namespace paginox
