#include <paginox/xmp_details.h>

#include "jpeg_size.h"
#include "packet_check.h"

#include <exempi/xmp.h>

#include <paginox/link_lookup.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

namespace paginox {

namespace {

// clang-format off
constexpr char xmpNamespace[]     = "http://ns.adobe.com/xap/1.0/";
constexpr char mmNamespace[]      = "http://ns.adobe.com/xap/1.0/mm/";
constexpr char pagedNamespace[]   = "http://ns.adobe.com/xap/1.0/t/pg/";
constexpr char imageNamespace[]   = "http://ns.adobe.com/xap/1.0/g/img/";
constexpr char graphicsNamespace[] = "http://ns.adobe.com/xap/1.0/g/";
constexpr char eventNamespace[]   = "http://ns.adobe.com/xap/1.0/sType/ResourceEvent#";
constexpr char fontNamespace[]    = "http://ns.adobe.com/xap/1.0/sType/Font#";
constexpr char manifestNamespace[] = "http://ns.adobe.com/xap/1.0/sType/ManifestItem#";
constexpr char refNamespace[]     = "http://ns.adobe.com/xap/1.0/sType/ResourceRef#";
// clang-format on

// The prefixes the toolkit knows the namespaces of fields by, which property paths use.
struct Prefixes {
    std::string paged, image, graphics, event, font, manifest, ref;
};

std::string registeredPrefix(const char* uri, const char* suggested) {
    const std::unique_ptr<_XmpString, decltype(&xmp_string_free)> prefix(xmp_string_new(),
                                                                         xmp_string_free);
    if (!xmp_register_namespace(uri, suggested, prefix.get()))
        return suggested;
    std::string registered = xmp_string_cstr(prefix.get());
    // The toolkit hands prefixes back with their colon.
    if (!registered.empty() && registered.back() == ':')
        registered.pop_back();
    return registered;
}

// The toolkit's documentation does not promise that it may be used from several threads at
// once (only its error code is kept per thread, and its namespace registry is shared and
// written to by parsing), so all use of it takes this lock. It is initialised once and never
// terminated, as other threads may still use it.
std::mutex toolkitLock;

const Prefixes& toolkit() {
    static const Prefixes prefixes = [] {
        xmp_init();
        return Prefixes{registeredPrefix(pagedNamespace, "xmpTPg"),
                        registeredPrefix(imageNamespace, "xmpGImg"),
                        registeredPrefix(graphicsNamespace, "xmpG"),
                        registeredPrefix(eventNamespace, "stEvt"),
                        registeredPrefix(fontNamespace, "stFnt"),
                        registeredPrefix(manifestNamespace, "stMfs"),
                        registeredPrefix(refNamespace, "stRef")};
    }();
    return prefixes;
}

class ParsedXmp {
public:
    explicit ParsedXmp(std::string_view packet) : xmp_(xmp_new_empty(), xmp_free) {
        parsed_ = xmp_ && xmp_parse(xmp_.get(), packet.data(), packet.size());
    }
    bool parsed() const { return parsed_; }

    std::optional<std::string> property(const char* schema, const std::string& path) const {
        if (!xmp_get_property(xmp_.get(), schema, path.c_str(), text_.get(), nullptr))
            return std::nullopt;
        return std::string(xmp_string_cstr(text_.get()), xmp_string_len(text_.get()));
    }

    std::string field(const char* schema, const std::string& path) const {
        return property(schema, path).value_or(std::string());
    }

    int number(const char* schema, const std::string& path) const {
        const std::string text = field(schema, path);
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    bool has(const char* schema, const std::string& path) const {
        return xmp_has_property(xmp_.get(), schema, path.c_str());
    }

    // Calls read with the path of each item of an array, "name[1]" on.
    template <typename Read>
    void forEachItem(const char* schema, const std::string& array, Read read) const {
        for (int index = 1;; ++index) {
            const std::string item = array + '[' + std::to_string(index) + ']';
            if (!has(schema, item))
                return;
            read(item);
        }
    }

private:
    std::unique_ptr<_Xmp, decltype(&xmp_free)> xmp_;
    std::unique_ptr<_XmpString, decltype(&xmp_string_free)> text_{xmp_string_new(),
                                                                  xmp_string_free};
    bool parsed_ = false;
};

std::string qualified(const std::string& prefix, const char* name) {
    return prefix + ':' + name;
}

std::vector<PagePreview> previewsIn(const ParsedXmp& xmp, const Prefixes& prefixes,
                                    PreviewImages images) {
    std::vector<PagePreview> previews;
    // Documents keep a preview per page; snippets keep one thumbnail, of no page.
    const char* array =
        xmp.has(xmpNamespace, "xmp:PageInfo[1]") ? "xmp:PageInfo" : "xmp:Thumbnails";
    xmp.forEachItem(xmpNamespace, array, [&](const std::string& item) {
        const auto image = [&](const char* name) {
            return item + '/' + qualified(prefixes.image, name);
        };
        PagePreview preview;
        preview.page =
            xmp.number(xmpNamespace, item + '/' + qualified(prefixes.paged, "PageNumber"));
        preview.format = xmp.field(xmpNamespace, image("format"));
        preview.image = xmp.field(xmpNamespace, image("image"));
        // The size the XMP declares stands only where the picture's own cannot be read.
        if (const auto size = jpegSizeOf(preview.image)) {
            preview.width = size->width;
            preview.height = size->height;
        } else {
            preview.width = xmp.number(xmpNamespace, image("width"));
            preview.height = xmp.number(xmpNamespace, image("height"));
        }
        if (images == PreviewImages::LeftOut)
            preview.image.clear();
        previews.push_back(std::move(preview));
    });
    return previews;
}

std::optional<std::vector<UsedColour>> colorantsIn(const ParsedXmp& xmp, const Prefixes& prefixes) {
    const std::string array = qualified(prefixes.paged, "Colorants");
    if (!xmp.has(pagedNamespace, array))
        return std::nullopt;
    std::vector<UsedColour> colours;
    xmp.forEachItem(pagedNamespace, array, [&](const std::string& item) {
        if (colours.size() >= mostPrintItems)
            return;
        const auto field = [&](const char* name) {
            return xmp.field(pagedNamespace, item + '/' + qualified(prefixes.graphics, name));
        };
        UsedColour colour;
        colour.name = field("swatchName");
        colour.space = field("mode");
        colour.model = field("type") == "Spot" ? ColourModel::Spot : ColourModel::Process;
        colours.push_back(std::move(colour));
    });
    return colours;
}

// A resolution as the packet writes it ("72.00"); absent when it is not one.
std::optional<double> resolutionOf(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

// A placed file's kind from its name's extension, in capitals ("PDF"); whether it has pixels.
void setKindOfName(PlacedPicture& picture) {
    const std::size_t dot = picture.item.rfind('.');
    if (dot == std::string::npos)
        return;
    for (const char letter : picture.item.substr(dot + 1))
        picture.kind += char(std::toupper(static_cast<unsigned char>(letter)));
    static const std::string_view withoutPixels[] = {"PDF", "AI",  "EPS", "INDD", "IDMS",
                                                     "SVG", "WMF", "EMF", "PICT"};
    picture.hasPixels = std::find(std::begin(withoutPixels), std::end(withoutPixels),
                                  picture.kind) == std::end(withoutPixels);
}

std::optional<std::vector<PlacedPicture>> ingredientsIn(const ParsedXmp& xmp,
                                                        const Prefixes& prefixes) {
    if (!xmp.has(mmNamespace, "xmpMM:Ingredients"))
        return std::nullopt;
    std::vector<PlacedPicture> pictures;
    xmp.forEachItem(mmNamespace, "xmpMM:Ingredients", [&](const std::string& item) {
        if (pictures.size() >= mostPrintItems)
            return;
        const auto field = [&](const char* name) {
            return xmp.field(mmNamespace, item + '/' + qualified(prefixes.ref, name));
        };
        PlacedPicture picture;
        picture.link = field("filePath");
        picture.item = linkFileName(picture.link);
        setKindOfName(picture);
        const auto x = resolutionOf(field("placedXResolution"));
        const auto y = resolutionOf(field("placedYResolution"));
        if (x && y)
            picture.actualPpi = std::min(*x, *y);
        else
            picture.actualPpi = x ? x : y;
        // Centimetres are the unit's other value.
        if (picture.actualPpi && field("placedResolutionUnit") == "Centimeters")
            *picture.actualPpi *= 2.54;
        pictures.push_back(std::move(picture));
    });
    return pictures;
}

void readAll(XmpDetails& details, const ParsedXmp& xmp, const Prefixes& prefixes,
             PreviewImages images) {
    details.creatorTool = xmp.property(xmpNamespace, "xmp:CreatorTool");
    details.created = xmp.property(xmpNamespace, "xmp:CreateDate");
    details.modified = xmp.property(xmpNamespace, "xmp:ModifyDate");
    xmp.forEachItem(mmNamespace, "xmpMM:History", [&](const std::string& item) {
        const auto event = [&](const char* name) {
            return xmp.field(mmNamespace, item + '/' + qualified(prefixes.event, name));
        };
        details.history.push_back({event("action"), event("when"), event("softwareAgent")});
    });
    xmp.forEachItem(
        pagedNamespace, qualified(prefixes.paged, "Fonts"), [&](const std::string& item) {
            const auto font = [&](const char* name) {
                return xmp.field(pagedNamespace, item + '/' + qualified(prefixes.font, name));
            };
            FontUse use;
            use.name = font("fontName");
            use.family = font("fontFamily");
            use.face = font("fontFace");
            use.type = font("fontType");
            use.file = font("fontFileName");
            use.version = font("versionString");
            const std::string composite = font("composite");
            use.composite = composite == "True" || composite == "true";
            details.fonts.push_back(std::move(use));
        });
    xmp.forEachItem(mmNamespace, "xmpMM:Manifest", [&](const std::string& item) {
        const std::string url =
            xmp.field(mmNamespace, item + '/' + qualified(prefixes.manifest, "reference") + '/' +
                                       qualified(prefixes.ref, "lastURL"));
        if (!url.empty())
            details.links.push_back({url, std::nullopt});
    });
    details.previews = previewsIn(xmp, prefixes, images);
    details.colorants = colorantsIn(xmp, prefixes);
    details.ingredients = ingredientsIn(xmp, prefixes);
}

// Parses the packet and hands it to read; false when it cannot be parsed. The packet is checked
// before the toolkit's lock is taken. Left out, the images' text is not handed to the toolkit.
template <typename Read> bool readParsed(std::string_view packet, PreviewImages images, Read read) {
    const PacketCheck check = checkPacket(packet);
    if (!check.usable)
        return false;
    std::string withoutImages;
    if (images == PreviewImages::LeftOut && !check.imageTexts.empty()) {
        // Each image keeps the start of its text, from which its size is read.
        withoutImages = withoutImageTexts(packet, check.imageTexts, check.imageStarts);
        packet = withoutImages;
    }
    const Prefixes& prefixes = toolkit();
    const std::lock_guard<std::mutex> lock(toolkitLock);
    const ParsedXmp xmp(packet);
    if (!xmp.parsed())
        return false;
    read(xmp, prefixes);
    return true;
}

void setProblem(XmpDetails& details, XmpProblem problem) {
    details.problem = problem;
    details.error = std::string(describe(problem));
}

} // namespace

XmpDetails parseXmpDetails(std::string_view packet, PreviewImages images) {
    XmpDetails details;
    if (!readParsed(packet, images, [&](const ParsedXmp& xmp, const Prefixes& prefixes) {
            readAll(details, xmp, prefixes, images);
        }))
        setProblem(details, XmpProblem::Unparsable);
    return details;
}

XmpDetails readXmpDetails(const std::filesystem::path& document, PreviewImages images) {
    const XmpPacketOutcome packet = readXmpPacket(document);
    if (const auto* problem = std::get_if<XmpProblem>(&packet)) {
        XmpDetails details;
        setProblem(details, *problem);
        return details;
    }
    return parseXmpDetails(std::get<XmpPacket>(packet).bytes, images);
}

PagePreviews readPagePreviews(const std::filesystem::path& document) {
    PagePreviews previews;
    const XmpPacketOutcome packet = readXmpPacket(document);
    if (const auto* problem = std::get_if<XmpProblem>(&packet)) {
        previews.problem = *problem;
        return previews;
    }
    if (!readParsed(std::get<XmpPacket>(packet).bytes, PreviewImages::Kept,
                    [&previews](const ParsedXmp& xmp, const Prefixes& prefixes) {
                        previews.pages = previewsIn(xmp, prefixes, PreviewImages::Kept);
                    }))
        previews.problem = XmpProblem::Unparsable;
    return previews;
}

} // namespace paginox
