#include <paginox/document_details.h>

namespace paginox {

DetailsOutcome readDocumentDetails(const std::filesystem::path& document,
                                   const DocumentFacts& facts, const YieldPoint& yieldPoint,
                                   const MachineLookups& lookups, PreviewImages images) {
    BuildHistoryOutcome history = readBuildHistory(document, facts, yieldPoint);
    if (auto* failure = std::get_if<InspectionFailure>(&history))
        return std::move(*failure);
    if (std::holds_alternative<InspectionCancelled>(history))
        return InspectionCancelled{};

    DocumentDetails details;
    details.builds = std::move(std::get<std::vector<SavedBuild>>(history));
    details.opensIn = opensIn(facts);
    details.olderReleases = olderReleases(facts);
    details.completeness = checkCompleteness(document);
    details.xmp = readXmpDetails(document, images);
    checkFonts(details.xmp.fonts, document, lookups.font);
    checkLinks(details.xmp.links, document, lookups.file);
    return details;
}

} // namespace paginox
