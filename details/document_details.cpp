/*
 * Gathers the details of one document by running the separate readers and checks and putting their
 * results into one DocumentDetails. readDocumentDetails inspects the file for its save history and
 * passes that on to readDetailsWithHistory, which a caller who already has the history can use
 * directly.
 */
#include <paginox/document_details.h>

namespace paginox {

DetailsOutcome readDocumentDetails(const std::filesystem::path& document,
                                   const DocumentFacts& facts, const YieldPoint& yieldPoint,
                                   const MachineLookups& lookups, PreviewImages images) {
    std::vector<SavedBuild> history;
    InspectionOutcome inspected = inspectWithHistory(document, history, yieldPoint);
    if (auto* failure = std::get_if<InspectionFailure>(&inspected))
        return std::move(*failure);
    if (std::holds_alternative<InspectionCancelled>(inspected))
        return InspectionCancelled{};
    // Only the history is taken from this inspection; the facts used are the caller's.
    return readDetailsWithHistory(document, facts, std::move(history), lookups, images);
}

DocumentDetails readDetailsWithHistory(const std::filesystem::path& document,
                                       const DocumentFacts& facts, std::vector<SavedBuild> history,
                                       const MachineLookups& lookups, PreviewImages images) {
    DocumentDetails details;
    details.builds = std::move(history);
    details.opensIn = opensIn(facts);
    details.olderReleases = olderReleases(facts);
    details.completeness = checkCompleteness(document);
    details.xmp = readXmpDetails(document, images);
    details.print = printFactsOf(details.xmp);
    // Must come before the grouping, which copies the fonts and sums up their answers: families
    // grouped earlier would hold unchecked faces.
    checkFonts(details.xmp.fonts, document, lookups.font);
    details.fontFamilies = groupFontFamilies(details.xmp.fonts);
    checkLinks(details.xmp.links, document, lookups.file);
    return details;
}

} // namespace paginox
