/*
 * Builds lists of fonts, named families and links, and a page count, from parser events. The start
 * of an element yields what its attributes tell, while a family given as text is collected over
 * the text events and taken when its element ends. Two depth counters tell whether the parser is
 * inside a font list or a placed graphic, so starts and ends must arrive in pairs. Sets drop
 * repeated families and links while the vectors keep the order of first meeting.
 */
#include "job_contents.h"

#include <array>
#include <charconv>
#include <cstdint>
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

// The list is flat, name then value, and ends with a null where the next name would stand, hence
// the step of two.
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

// Takes both spellings, the words of Font and the codes of FonT. Anything else, an absent status
// included, stays unknown and is not taken for a missing font.
std::optional<FontAtSender> statusOf(std::string_view status) {
    if (status == "Installed" || status == "e_fsIn")
        return FontAtSender::Installed;
    if (status == "Substituted" || status == "e_fsSu")
        return FontAtSender::Substituted;
    if (status == "NotAvailable" || status == "e_fsNA")
        return FontAtSender::Missing;
    return std::nullopt;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// INX writes each value with a prefix that tells its type; "c_" and "k_" are strings.
bool isInxString(std::string_view value) {
    return startsWith(value, "c_") || startsWith(value, "k_");
}

std::string inxText(std::string value) {
    return isInxString(value) ? value.substr(2) : value;
}

// A name of a font family as a use: "$ID/" marks InDesign's own (and empty) defaults.
std::string familyNamed(std::string_view value) {
    // A bare "$ID/" becomes empty here, and name() then drops it.
    if (startsWith(value, "$ID/"))
        value.remove_prefix(4);
    return std::string(value);
}

// The longest family name kept from an element's text.
constexpr std::size_t longestFamilyName = 1024;

std::optional<std::uint64_t> numberOf(std::string_view text, int base) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be one number: "12a", an empty text and a value past 64 bits all give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The size of the file a <Link> placed: LinkResourceSize writes it as two hexadecimal halves,
// "0~6bfc"; LinkImportStamp ends with it in decimal, "file 129767622980000000 27644".
std::optional<std::uint64_t> placedSizeOf(const char** attributes) {
    const std::string size = textOf(attributes, "LinkResourceSize");
    if (const std::size_t tilde = size.find('~'); tilde != std::string::npos) {
        const auto high = numberOf(std::string_view(size).substr(0, tilde), 16);
        const auto low = numberOf(std::string_view(size).substr(tilde + 1), 16);
        // Halves over 32 bits would overlap once joined, so they are refused and the import stamp
        // is tried instead. "0~6bfc" gives 0 and 0x6bfc, which is 27644; "1~0" gives 4294967296.
        if (high && low && *high <= 0xffffffffu && *low <= 0xffffffffu)
            return *high << 32 | *low;
    }
    const std::string stamp = textOf(attributes, "LinkImportStamp");
    const std::size_t space = stamp.rfind(' ');
    if (space == std::string::npos)
        return std::nullopt;
    return numberOf(std::string_view(stamp).substr(space + 1), 10);
}

} // namespace

void JobContents::name(std::string family) {
    // The insertion comes last on purpose: a family met only inside a font list must not be marked
    // as named, or a later real use of it would be lost.
    if (!family.empty() && namesFonts && listDepth_ == 0 && named_.insert(family).second)
        namedFamilies.push_back(std::move(family));
}

void JobContents::elementStarted(std::string_view name, const char** attributes) {
    for (const char** attribute = attributes; attribute[0]; attribute += 2) {
        const std::string_view key = attribute[0];
        if (key == "AppliedFont")
            this->name(familyNamed(attribute[1]));
        else if ((key == "font" || key == "blfn") && isInxString(attribute[1]))
            this->name(familyNamed(attribute[1] + 2));
    }
    if (name == "AppliedFont") {
        const char* type = attributeOf(attributes, "type");
        // Only an AppliedFont of type "string" carries the family as its text; the text of other
        // types is ignored.
        inAppliedFont_ = type && std::strcmp(type, "string") == 0;
        appliedFont_.clear();
    } else if (name == "FontFamily" || name == "CompositeFont") {
        ++listDepth_;
        if (name == "FontFamily")
            family_ = textOf(attributes, "Name");
    } else if (name == "Font") {
        FontUse font;
        font.name = textOf(attributes, "PostScriptName");
        font.family = textOf(attributes, "FontFamily");
        // A Font without a family of its own takes that of the FontFamily element read before it.
        if (font.family.empty())
            font.family = family_;
        font.face = textOf(attributes, "FontStyleName");
        font.type = textOf(attributes, "FontType");
        font.atSender = statusOf(textOf(attributes, "Status"));
        fonts.push_back(std::move(font));
    } else if (name == "FonT") {
        FontUse font;
        font.name = inxText(textOf(attributes, "fPSN"));
        font.family = inxText(textOf(attributes, "fFam"));
        font.face = inxText(textOf(attributes, "fSty"));
        font.atSender = statusOf(textOf(attributes, "stts"));
        fonts.push_back(std::move(font));
    } else if (isPlaced(name)) {
        ++placedDepth_;
    } else if (name == "Link" && placedDepth_ > 0) {
        std::string uri = textOf(attributes, "LinkResourceURI");
        // A URI placed again is skipped whole, so the size and embedded state of its first Link
        // stand.
        if (!uri.empty() && linked_.insert(uri).second) {
            LinkedFile link{std::move(uri), std::nullopt};
            link.placedSize = placedSizeOf(attributes);
            link.embedded = textOf(attributes, "StoredState") == "Embedded";
            links.push_back(std::move(link));
        }
    } else if (name == "Page" && countPages) {
        ++pages;
    }
}

void JobContents::elementEnded(std::string_view name) {
    if (name == "AppliedFont" && inAppliedFont_) {
        inAppliedFont_ = false;
        this->name(familyNamed(appliedFont_));
    } else if ((name == "FontFamily" || name == "CompositeFont") && listDepth_ > 0) {
        --listDepth_;
    } else if (isPlaced(name) && placedDepth_ > 0) {
        --placedDepth_;
    }
}

void JobContents::text(std::string_view text) {
    if (!inAppliedFont_)
        return;
    // Clearing the flag gives up the whole name, so elementEnded() does not record a cut one: 1000
    // bytes held and 30 more pass 1024, and nothing is named.
    if (appliedFont_.size() + text.size() > longestFamilyName)
        inAppliedFont_ = false;
    else
        appliedFont_.append(text);
}

} // namespace paginox
