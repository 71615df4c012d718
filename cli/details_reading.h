#pragma once

#include <paginox/document_details.h>

namespace paginox {

// The details of a document the inspection has read. When the file cannot be read again, the
// details hold only what the facts tell and say why in their error.
DocumentDetails readDetailsOf(const std::filesystem::path& document, const DocumentFacts& facts);

} // namespace paginox
