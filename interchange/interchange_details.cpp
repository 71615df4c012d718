#include "interchange_head.h"
#include "interchange_reading.h"
#include "job_contents.h"

namespace paginox {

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
    details.xmp.fonts = std::move(contents.fonts);
    if (!linksFromXmp)
        details.xmp.links = std::move(contents.links);
    checkFonts(details.xmp.fonts, path, request.lookups.font);
    checkLinks(details.xmp.links, path, request.lookups.file);
    details.opensIn = opensInOf(head);
    return details;
}

} // namespace paginox
