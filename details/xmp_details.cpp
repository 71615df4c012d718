/*
 * Reads an XMP packet into plain records of a document's identity, history, fonts, links,
 * previews, inks and placed pictures. The packet comes from the caller or from the document;
 * readParsed then hands a callback the parsed XMP together with the prefixes from which the field
 * paths are built. readAll fills the whole of the details that way, while readPagePreviews takes
 * the previews alone. A packet that cannot be had or parsed leaves a problem in the result.
 */
#include <paginox/xmp_details.h>

#include "jpeg_size.h"
#include "xmp_toolkit.h"

#include <paginox/link_lookup.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace paginox {

namespace {

// Item paths are built step by step: forEachItem gives the path of one array item, and a slash and
// a qualified name lead to a field in it. The test for item [1] makes an empty PageInfo fall back
// to the thumbnails.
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
        // Cleared only now, as the size above is read from the image's own text.
        if (images == PreviewImages::LeftOut)
            preview.image.clear();
        previews.push_back(std::move(preview));
    });
    return previews;
}

// Absent when the packet has no such list, which differs from an empty list: a document that
// records no colours.
std::optional<std::vector<UsedColour>> colorantsIn(const ParsedXmp& xmp, const Prefixes& prefixes) {
    const std::string array = qualified(prefixes.paged, "Colorants");
    if (!xmp.has(pagedNamespace, array))
        return std::nullopt;
    std::vector<UsedColour> colours;
    xmp.forEachItem(pagedNamespace, array, [&](const std::string& item) {
        // Items past mostPrintItems are still visited but not kept, which bounds the result for a
        // packet with a huge list.
        if (colours.size() >= mostPrintItems)
            return;
        const auto field = [&](const char* name) {
            return xmp.field(pagedNamespace, item + '/' + qualified(prefixes.graphics, name));
        };
        UsedColour colour;
        colour.name = field("swatchName");
        colour.space = field("mode");
        // Any type other than "Spot", a missing one included, counts as process.
        colour.model = field("type") == "Spot" ? ColourModel::Spot : ColourModel::Process;
        colours.push_back(std::move(colour));
    });
    return colours;
}

// A resolution as the packet writes it ("72.00"); absent when it is not one.
std::optional<double> resolutionOf(const std::string& text) {
    // from_chars takes the leading number whatever the locale and ignores what follows it, so
    // "72.00" gives 72. A leading space or plus sign makes the value absent.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

// A placed file's kind from its name's extension, in capitals ("PDF"); whether it has pixels.
void setKindOfName(PlacedPicture& picture) {
    // "photo.v2.tif" gives TIF, as the last dot counts. A name without a dot returns early and
    // leaves kind and hasPixels at their defaults.
    const std::size_t dot = picture.item.rfind('.');
    if (dot == std::string::npos)
        return;
    // The cast keeps letters outside ASCII from reaching toupper as negative values, for which it
    // is undefined.
    for (const char letter : picture.item.substr(dot + 1))
        picture.kind += char(std::toupper(static_cast<unsigned char>(letter)));
    static const std::string_view withoutPixels[] = {"PDF", "AI",  "EPS", "INDD", "IDMS",
                                                     "SVG", "WMF", "EMF", "PICT"};
    // An extension that is not listed is taken to have pixels.
    picture.hasPixels = std::find(std::begin(withoutPixels), std::end(withoutPixels),
                                  picture.kind) == std::end(withoutPixels);
}

// Absent when the packet has no ingredients at all, so that a caller can tell this from a list
// without items. The effective resolution is not filled in, as only the placed one is read here.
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
        // The lower of the two stands for the picture, so 300 by 150 gives 150; with one missing,
        // the other is used. A value per centimetre is then turned into one per inch: 100 becomes
        // 254.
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

// The link form of a placed file that travels inside the document.
constexpr std::string_view embeddedForm = "EmbeddedResource";

// The placed files of the manifest, each with the save of it that was placed from the
// ingredient of the same path; an ingredient of a path the manifest leaves out is a link too.
std::vector<LinkedFile> linksIn(const ParsedXmp& xmp, const Prefixes& prefixes) {
    // Filled in two passes: the manifest first, as it sets the links and their order, then the
    // ingredients, which add the placed IDs or append links of their own.
    std::vector<LinkedFile> links;
    xmp.forEachItem(mmNamespace, "xmpMM:Manifest", [&](const std::string& item) {
        LinkedFile link;
        link.url = xmp.field(mmNamespace, item + '/' + qualified(prefixes.manifest, "reference") +
                                              '/' + qualified(prefixes.ref, "lastURL"));
        link.embedded =
            xmp.field(mmNamespace, item + '/' + qualified(prefixes.manifest, "linkForm")) ==
            embeddedForm;
        // An entry without a URL could not be matched to an ingredient, so it is left out.
        if (!link.url.empty())
            links.push_back(std::move(link));
    });
    xmp.forEachItem(mmNamespace, "xmpMM:Ingredients", [&](const std::string& item) {
        const auto field = [&](const char* name) {
            return xmp.field(mmNamespace, item + '/' + qualified(prefixes.ref, name));
        };
        const std::string path = field("filePath");
        if (path.empty())
            return;
        const auto samePath = [&](const LinkedFile& link) { return link.url == path; };
        // Takes the first link of this path that has no instance ID yet, so a file listed twice
        // gets its two ingredients in turn. Paths must be equal to the letter.
        auto link = std::find_if(links.begin(), links.end(), [&](const LinkedFile& link) {
            return samePath(link) && link.placedInstanceId.empty();
        });
        if (link == links.end()) {
            // The links of this path all have their IDs, so a further ingredient is dropped
            // instead of added as another link. With a.tif twice in the manifest and three times
            // among the ingredients, the third goes here.
            if (std::any_of(links.begin(), links.end(), samePath))
                return;
            // The insertion may move the links, so the iterator it returns replaces the old one.
            link = links.insert(links.end(), LinkedFile{path, std::nullopt});
        }
        link->placedInstanceId = field("instanceID");
        link->placedDocumentId = field("documentID");
        // Either source is enough: an ingredient without the form does not undo what the manifest
        // said.
        link->embedded = link->embedded || field("linkForm") == embeddedForm;
    });
    return links;
}

// Appends to the history and the fonts, so details should come in fresh; the other lists are
// replaced. The prefixes must belong to the same packet as xmp, or the built paths would not find
// their fields.
void readAll(XmpDetails& details, const ParsedXmp& xmp, const Prefixes& prefixes,
             PreviewImages images) {
    details.creatorTool = xmp.property(xmpNamespace, "xmp:CreatorTool");
    details.created = xmp.property(xmpNamespace, "xmp:CreateDate");
    details.modified = xmp.property(xmpNamespace, "xmp:ModifyDate");
    details.documentId = xmp.field(mmNamespace, "xmpMM:DocumentID");
    details.instanceId = xmp.field(mmNamespace, "xmpMM:InstanceID");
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
            // Both spellings of true are accepted; anything else, an empty value included, means
            // not composite.
            const std::string composite = font("composite");
            use.composite = composite == "True" || composite == "true";
            details.fonts.push_back(std::move(use));
        });
    details.links = linksIn(xmp, prefixes);
    details.previews = previewsIn(xmp, prefixes, images);
    details.colorants = colorantsIn(xmp, prefixes);
    details.ingredients = ingredientsIn(xmp, prefixes);
}

// Sets the code and its text together, so that the two agree.
void setProblem(XmpDetails& details, XmpProblem problem) {
    details.problem = problem;
    details.error = std::string(describe(problem));
}

} // namespace

XmpIdentity identityOf(const XmpDetails& details) {
    return {details.documentId, details.instanceId, details.modified};
}

// An unparsable packet still gives details, with the problem set, so callers should look at
// problem before they take an empty field for one the document lacks.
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
    // The reason the packet could not be read is passed on as it is; Unparsable is kept for a
    // packet that was read but did not parse.
    if (const auto* problem = std::get_if<XmpProblem>(&packet)) {
        XmpDetails details;
        setProblem(details, *problem);
        return details;
    }
    // packet owns the outcome and outlives the call, so its bytes stay valid while they are
    // parsed.
    return parseXmpDetails(std::get<XmpPacket>(packet).bytes, images);
}

// Keeps the images whatever the caller wants elsewhere, and spares the work of reading fonts,
// links and history.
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
