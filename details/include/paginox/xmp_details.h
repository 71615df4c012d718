#pragma once

#include <paginox/print_facts.h>
#include <paginox/xmp_identity.h>
#include <paginox/xmp_packet.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paginox {

// Texts are as the XMP writes them (UTF-8); a field the XMP leaves out is empty.

// A font's state on the machine that wrote an interchange file, as the file records it.
enum class FontAtSender { Installed, Substituted, Missing };

// A font the document uses (xmpTPg:Fonts; an interchange file's own font list).
struct FontUse {
    std::string name; // PostScript name
    std::string family;
    std::string face;
    std::string type; // e.g. "TrueType", "Type 1", "Open Type"
    std::string file;
    std::string version;
    bool composite = false;
    // Recorded by IDML packages, snippets, InCopy stories and INX files only.
    std::optional<FontAtSender> atSender;
    // Filled in by checkFonts (font_lookup.h); absent until then. packaged: the font is in the
    // "Document fonts" folder beside the file.
    std::optional<bool> installed;
    std::optional<bool> packaged;
};

// One event of the document's own history (xmpMM:History).
struct HistoryEvent {
    std::string action; // e.g. "created", "saved", "converted"
    std::string when;
    std::string agent; // e.g. "Adobe InDesign CC 2017 (Windows)"
};

// A linked file (a document's xmpMM:Manifest, stRef:lastURL, and xmpMM:Ingredients,
// stRef:filePath; an interchange file's <Link>).
struct LinkedFile {
    std::string url; // as recorded, e.g. "file:///C:/Users/a/Code.psd"
    // Filled in by checkLinks (link_lookup.h): the path where the file was found here, absent
    // when it is missing or until checked; and the places looked in, in order.
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> lookedIn{};
    // What the file recorded of the linked file when it placed it, to tell whether it changed
    // since: its size in bytes (an IDML package's LinkResourceSize) and the save of it that was
    // placed (a document's stRef:instanceID and stRef:documentID in xmpMM:Ingredients, empty
    // where not recorded).
    std::optional<std::uint64_t> placedSize{};
    std::string placedInstanceId{};
    std::string placedDocumentId{};
    // The picture travels inside the file (StoredState="Embedded"; the XMP's link form
    // "EmbeddedResource"): it needs no file, so it is neither missing nor looked for.
    bool embedded = false;
    // Filled in by checkLinks for a file found here: whether it changed since it was placed
    // (its size or its own xmpMM:InstanceID differs from the recorded one); absent where nothing
    // tells.
    std::optional<bool> changed{};
};

// A page preview (xmp:PageInfo). The image stays the base64 text the XMP stores, line breaks
// and all: a caller decodes it with its own base64 decoder.
struct PagePreview {
    int page = 0;       // 0 when not recorded
    std::string format; // "JPEG"
    // Pixels: the JPEG's own, from its header; where that cannot be read, the XMP's; 0 when
    // neither is known.
    int width = 0;
    int height = 0;
    std::string image;
};

// What a document's XMP says about it.
struct XmpDetails {
    std::optional<std::string> creatorTool;
    std::optional<std::string> created;  // xmp:CreateDate, as written
    std::optional<std::string> modified; // xmp:ModifyDate, as written
    std::string documentId;              // xmpMM:DocumentID; empty where not recorded
    std::string instanceId;              // xmpMM:InstanceID
    std::vector<HistoryEvent> history;
    std::vector<FontUse> fonts;
    std::vector<LinkedFile> links;
    std::vector<PagePreview> previews;
    // The swatches of xmpTPg:Colorants; absent when the packet has none.
    std::optional<std::vector<UsedColour>> colorants;
    // The placed files of xmpMM:Ingredients with their own resolution (never the effective
    // one, which the packet does not hold); absent when the packet has none.
    std::optional<std::vector<PlacedPicture>> ingredients;
    XmpProblem problem = XmpProblem::None;
    // Why the XMP is missing or could not be read; absent when it was read.
    std::optional<std::string> error;
};

// What a document's own packet tells of its print: its colorants as colours and its
// ingredients as pictures of their own resolution; no pages and no effective resolutions.
PrintFacts printFactsOf(const XmpDetails& xmp);

// The document and save the details' packet tells of.
XmpIdentity identityOf(const XmpDetails& details);

// Whether a reading keeps the previews' images, which make up most of a packet's bytes. Left
// out, each preview's image is empty and the rest is read as when they are kept, in less time.
enum class PreviewImages { Kept, LeftOut };

// Parses a packet with exempi. Safe to call from several threads at once.
XmpDetails parseXmpDetails(std::string_view packet, PreviewImages images = PreviewImages::Kept);

// Finds the document's packet and parses it.
XmpDetails readXmpDetails(const std::filesystem::path& document,
                          PreviewImages images = PreviewImages::Kept);

// The page previews alone, for a thumbnail: finds the packet and reads only its previews.
struct PagePreviews {
    std::vector<PagePreview> pages;
    XmpProblem problem = XmpProblem::None;
};
PagePreviews readPagePreviews(const std::filesystem::path& document);

} // namespace paginox
