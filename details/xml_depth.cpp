/*
 * Checks with expat that a text is well-formed XML and not nested too deep, counting the open
 * elements as the parser reports them instead of building a tree.
 */
#include "xml_depth.h"

#include <expat.h>

#include <memory>

namespace paginox {

namespace {

struct Nesting {
    XML_Parser parser;
    std::size_t deepest;
    std::size_t depth = 0;
    bool tooDeep = false;
};

void XMLCALL enter(void* data, const XML_Char*, const XML_Char**) {
    auto* nesting = static_cast<Nesting*>(data);
    // The root counts as 1, so with a limit of 128 the 129th open element stops the parser, and
    // XML_Parse then reports failure.
    if (++nesting->depth > nesting->deepest) {
        nesting->tooDeep = true;
        XML_StopParser(nesting->parser, XML_FALSE);
    }
}

void XMLCALL leave(void* data, const XML_Char*) {
    --static_cast<Nesting*>(data)->depth;
}

} // namespace

bool isShallowXml(std::string_view xml, std::size_t deepest) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser)
        return false;
    Nesting nesting{parser.get(), deepest};
    XML_SetUserData(parser.get(), &nesting);
    XML_SetElementHandler(parser.get(), enter, leave);
    // Fed in parts, as expat takes an int length.
    constexpr std::size_t part = std::size_t(1) << 24;
    // Runs once even for empty text, which expat rejects as having no element. The last part is
    // marked final, so elements left open fail too.
    do {
        const std::string_view chunk = xml.substr(0, part);
        xml.remove_prefix(chunk.size());
        if (XML_Parse(parser.get(), chunk.data(), int(chunk.size()), xml.empty()) != XML_STATUS_OK)
            return false;
    } while (!xml.empty());
    return !nesting.tooDeep;
}

} // namespace paginox
