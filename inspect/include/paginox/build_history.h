#pragma once

#include <paginox/inspection.h>

#include <filesystem>
#include <string>
#include <vector>

namespace paginox {

// A build that saved the document, as a build record tells it.
struct SavedBuild {
    std::string build;                  // well-formed, e.g. "13.0.1.207"
    Edition edition = Edition::Unknown; // Macintosh or Windows
};

// Inspects a document as inspectDocument does and, in the same pass over it, gathers into
// history the builds that saved it, from all its build records: each distinct well-formed build
// whose first number lies between 3 and the header's major and whose record tells the edition,
// in version order. Reads on to the end of the document for them where the facts are known
// before. Documents the facts name no major for have no history; a cancelled or failed
// inspection leaves it incomplete.
InspectionOutcome inspectWithHistory(const std::filesystem::path& path,
                                     std::vector<SavedBuild>& history,
                                     const YieldPoint& yieldPoint = {},
                                     const InspectionSettings& settings = {});

// The same on a file already opened, whose name promises namedKind (as for inspectDocument).
InspectionOutcome inspectWithHistory(ReadOnlyFile& file, FileKind namedKind,
                                     std::vector<SavedBuild>& history,
                                     const YieldPoint& yieldPoint = {},
                                     const InspectionSettings& settings = {});

} // namespace paginox
