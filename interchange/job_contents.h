#pragma once

#include "xml_stream.h"

#include <paginox/xmp_details.h>

#include <set>
#include <string>
#include <vector>

namespace paginox {

// The fonts, links and pages an interchange file's XML lists, gathered as its parts stream by:
// fonts from <FontFamily>/<Font> (IDML, snippets, InCopy) and <FonT> (INX), links from the
// <Link> of placed graphics and pages (each URI once), and <Page> elements where countPages is
// set (an IDML package's spreads).
class JobContents : public XmlEvents {
public:
    void elementStarted(std::string_view name, const char** attributes) override;
    void elementEnded(std::string_view name) override;

    bool countPages = false;
    std::vector<FontUse> fonts;
    std::vector<LinkedFile> links;
    int pages = 0;

private:
    std::string family_;
    int placedDepth_ = 0; // open Image, PDF, EPS, SVG and ImportedPage elements
    std::set<std::string> linked_;
};

} // namespace paginox
