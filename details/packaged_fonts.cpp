/*
 * Answers whether a font lies in the document fonts folder beside a file. The folder is read once
 * into a catalogue, which the returned lookup keeps and asks, so fonts added later are not seen.
 */
#include <paginox/packaged_fonts.h>

#include "font_catalogue.h"

#include <memory>
#include <system_error>

namespace paginox {

namespace {

std::shared_ptr<const FontCatalogue> fontsIn(const std::filesystem::path& folder) {
    auto catalogue = std::make_shared<FontCatalogue>();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from error, which ends the loop: an entry whose type cannot be read is passed
        // over and the rest still count.
        std::error_code entryError;
        if (!entry->is_regular_file(entryError))
            continue;
        // Every face of a collection and every named instance of a variable font; files that
        // are not fonts give none.
        const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> faces(FcFontSetCreate(),
                                                                            FcFontSetDestroy);
        const std::string path = entry->path().string();
        FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path.c_str()), unsigned(-1), nullptr,
                           nullptr, faces.get());
        catalogue->add(faces.get());
    }
    return catalogue;
}

} // namespace

FontLookup packagedFontsBeside(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path() / documentFontsFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return [](const FontUse&) { return false; };
    // Copies of the lookup share the one catalogue, which lives as long as the last of them.
    return [catalogue = fontsIn(folder)](const FontUse& font) { return catalogue->has(font); };
}

} // namespace paginox
