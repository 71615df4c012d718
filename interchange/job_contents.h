#pragma once

#include "xml_stream.h"

#include <paginox/xmp_details.h>

#include <set>
#include <string>
#include <vector>

namespace paginox {

// The fonts, links and pages an interchange file's XML lists, gathered as its parts stream by:
// fonts from <FontFamily>/<Font> (IDML, snippets, InCopy) and <FonT> (INX), the families its
// text and styles name (<AppliedFont type="string">, the AppliedFont attribute, INX's font and
// blfn attributes) outside those lists, links from the <Link> of placed graphics and pages
// (each URI once), and <Page> elements where countPages is set (an IDML package's spreads).
class JobContents : public XmlEvents {
public:
    void elementStarted(std::string_view name, const char** attributes) override;
    void elementEnded(std::string_view name) override;
    void text(std::string_view text) override;

    // Set for the parts whose font names are a use (not an IDML package's font list).
    bool namesFonts = true;
    bool countPages = false;
    std::vector<FontUse> fonts;
    // The families named, each once, in the order first named.
    std::vector<std::string> namedFamilies;
    std::vector<LinkedFile> links;
    int pages = 0;

private:
    void name(std::string family);

    std::string family_;
    int listDepth_ = 0;   // open FontFamily and CompositeFont elements
    int placedDepth_ = 0; // open Image, PDF, EPS, SVG and ImportedPage elements
    bool inAppliedFont_ = false;
    std::string appliedFont_;
    std::set<std::string> named_;
    std::set<std::string> linked_;
};

} // namespace paginox
