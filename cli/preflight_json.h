#pragma once

#include <paginox/print_facts.h>
#include <paginox/print_profile.h>

#include <QJsonObject>

namespace paginox {

// The "preflight" object of --details: the profile's verdict on the file's print facts
// (errors, warnings, unknown, findings) and the facts it was made from (pictures, colours,
// pages, bleed, facingPages, source). Lists the file does not record are null; sizes are in
// millimetres.
QJsonObject preflightJson(const PrintFacts& facts, const PrintProfile& profile);

} // namespace paginox
