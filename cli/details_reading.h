#pragma once

#include <paginox/document_details.h>

namespace paginox {

// The details of a document the inspection has read. The facts' complete then also takes the
// details' check of the objects' chain: a document cut inside its objects is not complete
// either. When the file cannot be read again, the details hold only what the facts tell and say
// why in their error.
DocumentDetails readDetailsOf(const std::filesystem::path& document, DocumentFacts& facts);

} // namespace paginox
