#pragma once

#include <paginox/inspection.h>
#include <paginox/preflight_verdict.h>

#include <filesystem>
#include <optional>

namespace paginox {

// A document of a folder and what reading it gave: DocumentFacts or InspectionFailure. A folder
// that could not be listed comes as an InspectionFailure too.
struct ReadDocument {
    std::filesystem::path path;
    InspectionOutcome outcome;
    // The print profile's verdict, where it was asked for and the file could be read for it.
    std::optional<PreflightVerdict> verdict;
};

} // namespace paginox
