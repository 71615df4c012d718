#pragma once

#include <paginox/font_lookup.h>

#include <filesystem>

namespace paginox {

// The folder InDesign's Package command writes a document's fonts into, beside the document.
// InDesign makes the fonts in it available whenever it opens a file beside it.
inline constexpr char documentFontsFolder[] = "Document fonts";

// Whether a font is among the fonts of the "Document fonts" folder beside the file. Each file of
// the folder is read here, once, for the names inside it (with fontconfig), never judged by its
// file name; the lookup then matches as isFontInstalled does. Where there is no such folder
// nothing is read and the lookup finds no font. The lookup is safe to call from several
// threads at once.
FontLookup packagedFontsBeside(const std::filesystem::path& file);

} // namespace paginox
