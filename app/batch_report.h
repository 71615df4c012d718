#pragma once

#include "BatchTableModel.h"

#include <paginox/ReportSaving.h>

#include <vector>

namespace paginox {

// The files of a batch window's report, in the rows' order: each named by its path below the
// window's folder, with its details read afresh, previews and all. A row that could not be read
// has its page saying why. Each is judged by profile.
ReportSaving::FileAt reportFilesOf(const std::vector<const BatchRow*>& rows,
                                   const PrintProfile& profile);

} // namespace paginox
