#pragma once

#include <paginox/document_details.h>

namespace paginox {

// The details a reading gave with the facts. When the details could not be read, they hold only
// what the facts tell and say why in their error.
DocumentDetails detailsOf(DetailsOutcome&& outcome, const DocumentFacts& facts);

} // namespace paginox
