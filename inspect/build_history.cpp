#include <paginox/build_history.h>

#include "read_only_file.h"

namespace paginox {

BuildHistoryOutcome readBuildHistory(const std::filesystem::path& document,
                                     const DocumentFacts& facts, const YieldPoint& yieldPoint) {
    (void)facts;
    (void)yieldPoint;
    auto opened = ReadOnlyFile::open(document);
    if (auto* reason = std::get_if<std::string>(&opened))
        return InspectionFailure{"cannot be read: " + *reason};
    return std::vector<SavedBuild>{};
}

} // namespace paginox
