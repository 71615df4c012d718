#include "details_reading.h"

#include <paginox/opens_in.h>

namespace paginox {

namespace {

bool isCutShort(Completeness completeness) {
    return completeness != Completeness::Complete && completeness != Completeness::Unknown;
}

} // namespace

DocumentDetails readDetailsOf(const std::filesystem::path& document, DocumentFacts& facts) {
    // Only the previews' page, format and size are written.
    DetailsOutcome outcome = readDocumentDetails(document, facts, {}, {}, PreviewImages::LeftOut);
    if (auto* details = std::get_if<DocumentDetails>(&outcome)) {
        facts.complete = facts.complete && !isCutShort(details->completeness);
        return std::move(*details);
    }
    DocumentDetails unread;
    unread.opensIn = opensIn(facts);
    unread.xmp.problem = XmpProblem::CannotRead;
    if (const auto* failure = std::get_if<InspectionFailure>(&outcome))
        unread.xmp.error = failure->reason;
    return unread;
}

} // namespace paginox
