#include "packet_check.h"

#include "jpeg_size.h"

#include <expat.h>

#include <algorithm>
#include <memory>

namespace paginox {

namespace {

// Expat names an element by its namespace and local name joined by this, which no local name
// holds.
constexpr char nameSeparator = '|';
constexpr std::string_view imageElement = "http://ns.adobe.com/xap/1.0/g/img/|image";

// Stands for an image's text in a packet without it.
constexpr char imageStandIn = 'x';

struct Walk {
    XML_Parser parser;
    std::size_t deepest;
    std::size_t depth = 0;
    bool tooDeep = false;
    // The image element being read: its depth (0 when none), where its content starts, and what
    // it holds so far.
    std::size_t imageDepth = 0;
    std::size_t contentStart = 0;
    bool holdsText = false;
    bool holdsElement = false;
    std::vector<ByteRange> imageTexts{};
    std::string imageStart{}; // of the image element being read
    std::vector<std::string> imageStarts{};

    std::size_t endOfLastImageText() const {
        return imageTexts.empty() ? 0 : imageTexts.back().offset + imageTexts.back().length;
    }
};

bool isBase64(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void XMLCALL enter(void* data, const XML_Char* name, const XML_Char**) {
    auto* walk = static_cast<Walk*>(data);
    if (++walk->depth > walk->deepest) {
        walk->tooDeep = true;
        XML_StopParser(walk->parser, XML_FALSE);
        return;
    }
    if (walk->imageDepth) {
        walk->holdsElement = true;
        return;
    }
    // An element that an internal entity's text brings has no place in the packet's bytes, and
    // its byte count is 0.
    const int tagLength = XML_GetCurrentByteCount(walk->parser);
    if (name != imageElement || tagLength <= 0)
        return;
    walk->imageDepth = walk->depth;
    walk->contentStart =
        std::size_t(XML_GetCurrentByteIndex(walk->parser)) + std::size_t(tagLength);
    walk->holdsText = false;
    walk->holdsElement = false;
    walk->imageStart.clear();
}

void XMLCALL leave(void* data, const XML_Char*) {
    auto* walk = static_cast<Walk*>(data);
    if (walk->imageDepth == walk->depth) {
        walk->imageDepth = 0;
        const XML_Index end = XML_GetCurrentByteIndex(walk->parser);
        if (walk->holdsText && !walk->holdsElement && XML_GetCurrentByteCount(walk->parser) > 0 &&
            end > XML_Index(walk->contentStart) &&
            walk->contentStart >= walk->endOfLastImageText()) {
            walk->imageTexts.push_back({walk->contentStart, std::size_t(end) - walk->contentStart});
            walk->imageStarts.push_back(std::move(walk->imageStart));
        }
    }
    --walk->depth;
}

void XMLCALL read(void* data, const XML_Char* text, int length) {
    auto* walk = static_cast<Walk*>(data);
    if (!walk->imageDepth)
        return;
    if (!walk->holdsText)
        walk->holdsText = !std::all_of(text, text + length, isXmlSpace);
    for (int i = 0; i < length && walk->imageStart.size() < pictureHeaderText; ++i)
        if (isBase64(text[i]))
            walk->imageStart.push_back(text[i]);
}

// Whether one byte is one character at the packet's start, so that it also is one where an
// image's text was: in UTF-8, US-ASCII and ISO-8859-1, not in UTF-16.
bool startsInAscii(std::string_view xml) {
    return xml.size() >= 2 && std::all_of(xml.begin(), xml.begin() + 2, [](char c) {
               return c > 0 && static_cast<unsigned char>(c) < 0x80;
           });
}

} // namespace

PacketCheck checkPacket(std::string_view xml, std::size_t deepest) {
    PacketCheck check;
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreateNS(nullptr, nameSeparator), XML_ParserFree);
    if (!parser)
        return check;
    Walk walk{parser.get(), deepest};
    XML_SetUserData(parser.get(), &walk);
    XML_SetElementHandler(parser.get(), enter, leave);
    if (startsInAscii(xml))
        XML_SetCharacterDataHandler(parser.get(), read);
    // Fed in parts, as expat takes an int length.
    constexpr std::size_t part = std::size_t(1) << 24;
    std::string_view rest = xml;
    do {
        const std::string_view chunk = rest.substr(0, part);
        rest.remove_prefix(chunk.size());
        if (XML_Parse(parser.get(), chunk.data(), int(chunk.size()), rest.empty()) != XML_STATUS_OK)
            return check;
    } while (!rest.empty());
    check.usable = !walk.tooDeep;
    if (check.usable && walk.endOfLastImageText() <= xml.size()) {
        check.imageTexts = std::move(walk.imageTexts);
        check.imageStarts = std::move(walk.imageStarts);
    }
    return check;
}

std::string withoutImageTexts(std::string_view xml, const std::vector<ByteRange>& imageTexts,
                              const std::vector<std::string>& standIns) {
    std::string kept;
    kept.reserve(xml.size());
    std::size_t from = 0;
    for (std::size_t i = 0; i < imageTexts.size(); ++i) {
        const ByteRange& text = imageTexts[i];
        kept.append(xml.substr(from, text.offset - from));
        if (i < standIns.size() && !standIns[i].empty())
            kept.append(standIns[i]);
        else
            kept.push_back(imageStandIn);
        from = text.offset + text.length;
    }
    kept.append(xml.substr(from));
    return kept;
}

} // namespace paginox
