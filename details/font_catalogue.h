#pragma once

#include <paginox/xmp_details.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <unordered_set>

namespace paginox {

// The names of a set of fonts, kept to answer whether a font a document uses is among them: by
// its PostScript name first, then by its family and face (by its family alone where the face is
// not recorded). Names compare ignoring ASCII case, and spaces except in faces, as fontconfig
// compares them when it lists fonts.
class FontCatalogue {
public:
    FontCatalogue() = default;
    explicit FontCatalogue(const FcFontSet* fonts) { add(fonts); }

    // Takes the PostScript names, families and styles of the fonts.
    void add(const FcFontSet* fonts);
    bool has(const FontUse& font) const;
    bool empty() const { return postScriptNames_.empty() && families_.empty(); }

private:
    std::unordered_set<std::string> postScriptNames_;
    std::unordered_set<std::string> families_;
    std::unordered_set<std::string> familyFaces_;
};

} // namespace paginox
