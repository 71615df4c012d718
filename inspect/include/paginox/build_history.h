#pragma once

#include <paginox/inspection.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace paginox {

// A build that saved the document, as a build record tells it.
struct SavedBuild {
    std::string build;                  // well-formed, e.g. "13.0.1.207"
    Edition edition = Edition::Unknown; // Macintosh or Windows
};

using BuildHistoryOutcome =
    std::variant<std::vector<SavedBuild>, InspectionFailure, InspectionCancelled>;

// The builds that saved a document, from all its build records: each distinct well-formed build
// whose first number lies between 3 and the header's major and whose record tells the edition,
// in version order. Reads the whole document, calling yieldPoint between pieces. Documents the
// facts do not name a major for have no history.
BuildHistoryOutcome readBuildHistory(const std::filesystem::path& document,
                                     const DocumentFacts& facts, const YieldPoint& yieldPoint = {});

} // namespace paginox
