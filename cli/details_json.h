#pragma once

#include <paginox/document_details.h>
#include <paginox/print_profile.h>

#include <QJsonObject>

namespace paginox {

// The "details" object of a --json --details line: every key is always there, null (or an empty
// list) where the document does not say; "preflight" holds the profile's verdict.
QJsonObject detailsJson(const DocumentDetails& details, const PrintProfile& profile = {});

} // namespace paginox
