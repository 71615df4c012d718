#pragma once

#include <paginox/document_details.h>
#include <paginox/inspection.h>
#include <paginox/preflight_verdict.h>
#include <paginox/print_profile.h>

#include <filesystem>
#include <variant>

namespace paginox {

using PreflightOutcome = std::variant<PreflightVerdict, InspectionFailure, InspectionCancelled>;

// The verdict on one file of any kind, read as cheaply as its facts allow (readPrintFacts; a
// batch passes its TwinIndex's lookup() as twins): for a batch's rows, on worker threads. Safe to
// call from several threads at once.
PreflightOutcome preflightFile(const std::filesystem::path& path, const PrintProfile& profile,
                               const YieldPoint& yieldPoint = {}, const TwinLookup& twins = {});

} // namespace paginox
