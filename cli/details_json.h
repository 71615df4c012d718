#pragma once

#include <paginox/document_details.h>

#include <QJsonObject>

namespace paginox {

// The "details" object of a --json --details line: every key is always there, null (or an empty
// list) where the document does not say.
QJsonObject detailsJson(const DocumentDetails& details);

} // namespace paginox
