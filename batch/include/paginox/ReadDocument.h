#pragma once

#include <paginox/inspection.h>

#include <filesystem>

namespace paginox {

// A document of a folder and what reading it gave: DocumentFacts or InspectionFailure. A folder
// that could not be listed comes as an InspectionFailure too.
struct ReadDocument {
    std::filesystem::path path;
    InspectionOutcome outcome;
};

} // namespace paginox
