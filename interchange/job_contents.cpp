#include "job_contents.h"

#include <array>
#include <cstring>
#include <optional>

namespace paginox {

namespace {

constexpr std::array<std::string_view, 5> placedElements = {"Image", "PDF", "EPS", "SVG",
                                                            "ImportedPage"};

bool isPlaced(std::string_view name) {
    for (const std::string_view placed : placedElements)
        if (name == placed)
            return true;
    return false;
}

const char* attributeOf(const char** attributes, const char* name) {
    for (const char** attribute = attributes; attribute[0]; attribute += 2)
        if (std::strcmp(attribute[0], name) == 0)
            return attribute[1];
    return nullptr;
}

std::string textOf(const char** attributes, const char* name) {
    const char* value = attributeOf(attributes, name);
    return value ? value : "";
}

std::optional<FontAtSender> statusOf(std::string_view status) {
    if (status == "Installed" || status == "e_fsIn")
        return FontAtSender::Installed;
    if (status == "Substituted" || status == "e_fsSu")
        return FontAtSender::Substituted;
    if (status == "NotAvailable" || status == "e_fsNA")
        return FontAtSender::Missing;
    return std::nullopt;
}

// INX writes a string attribute as "c_" and its text.
std::string inxText(std::string value) {
    return value.rfind("c_", 0) == 0 ? value.substr(2) : value;
}

} // namespace

void JobContents::elementStarted(std::string_view name, const char** attributes) {
    if (name == "FontFamily") {
        family_ = textOf(attributes, "Name");
    } else if (name == "Font") {
        FontUse font;
        font.name = textOf(attributes, "PostScriptName");
        font.family = textOf(attributes, "FontFamily");
        if (font.family.empty())
            font.family = family_;
        font.face = textOf(attributes, "FontStyleName");
        font.type = textOf(attributes, "FontType");
        font.atSender = statusOf(textOf(attributes, "Status"));
        fonts.push_back(std::move(font));
    } else if (name == "FonT") {
        FontUse font;
        font.name = inxText(textOf(attributes, "fPSN"));
        font.atSender = statusOf(textOf(attributes, "stts"));
        fonts.push_back(std::move(font));
    } else if (isPlaced(name)) {
        ++placedDepth_;
    } else if (name == "Link" && placedDepth_ > 0) {
        std::string uri = textOf(attributes, "LinkResourceURI");
        if (!uri.empty() && linked_.insert(uri).second)
            links.push_back({std::move(uri), std::nullopt});
    } else if (name == "Page" && countPages) {
        ++pages;
    }
}

void JobContents::elementEnded(std::string_view name) {
    if (isPlaced(name) && placedDepth_ > 0)
        --placedDepth_;
}

} // namespace paginox
