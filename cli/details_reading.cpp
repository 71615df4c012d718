/*
 * Chooses the details to report for a document: those that were read, or else a substitute built
 * from its facts.
 */
#include "details_reading.h"

#include <paginox/opens_in.h>

namespace paginox {

DocumentDetails detailsOf(DetailsOutcome&& outcome, const DocumentFacts& facts) {
    // Moved out, so the caller's outcome is spent.
    if (auto* details = std::get_if<DocumentDetails>(&outcome))
        return std::move(*details);
    DocumentDetails unread;
    unread.opensIn = opensIn(facts);
    unread.olderReleases = olderReleases(facts);
    unread.xmp.problem = XmpProblem::CannotRead;
    if (const auto* failure = std::get_if<InspectionFailure>(&outcome))
        unread.xmp.error = failure->reason;
    return unread;
}

} // namespace paginox
