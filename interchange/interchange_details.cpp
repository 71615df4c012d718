#include "interchange_head.h"
#include "interchange_reading.h"
#include "job_contents.h"

#include <paginox/font_families.h>

#include <unordered_set>

namespace paginox {

namespace {

// The families the file's text and styles name, each with the faces the file lists of it (or
// looked up by its name where it lists none), checked against this machine; the faces of those
// families are the file's fonts. The families listed but named by nothing are kept apart.
void usedFontFamilies(DocumentDetails& details, JobContents& contents,
                      const std::filesystem::path& path, const DetailsRequest& request) {
    const std::unordered_set<std::string> named(contents.namedFamilies.begin(),
                                                contents.namedFamilies.end());
    std::unordered_set<std::string> listed;
    std::vector<FontUse> used;
    std::vector<FontUse> listedOnly;
    for (FontUse& face : contents.fonts) {
        const std::string& family = face.family.empty() ? face.name : face.family;
        listed.insert(family);
        (named.count(family) ? used : listedOnly).push_back(std::move(face));
    }
    const std::size_t faces = used.size();
    for (const std::string& family : contents.namedFamilies)
        if (!listed.count(family))
            used.push_back(unlistedFamily(family));
    checkFonts(used, path, request.lookups.font);
    details.fontFamilies = groupFontFamilies(used);
    used.resize(faces);
    details.xmp.fonts = std::move(used);
    details.listedOnlyFamilies = groupFontFamilies(listedOnly);
}

} // namespace

DocumentDetails interchangeDetails(const std::optional<std::string>& packet, JobContents& contents,
                                   bool linksFromXmp, const InterchangeHead& head,
                                   const std::filesystem::path& path,
                                   const DetailsRequest& request) {
    DocumentDetails details;
    if (request.printOnly)
        return details;
    if (packet) {
        details.xmp = parseXmpDetails(*packet, request.images);
    } else {
        details.xmp.problem = XmpProblem::NoPacket;
        details.xmp.error = std::string(describe(XmpProblem::NoPacket));
    }
    usedFontFamilies(details, contents, path, request);
    if (!linksFromXmp)
        details.xmp.links = std::move(contents.links);
    checkLinks(details.xmp.links, path, request.lookups.file);
    details.opensIn = opensInOf(head);
    return details;
}

} // namespace paginox
