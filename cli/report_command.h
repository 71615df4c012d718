#pragma once

#include "reading_options.h"

#include <paginox/print_profile.h>
#include <paginox/standard_output.h>

#include <ostream>

namespace paginox {

// --report OUT: reads the operands with their details and previews, judges them by the profile
// and writes the job's report
// to OUT, in the desktop's language and paper size. Failures and notes go to err as for the
// other outputs, with a line counting the documents read when err is a terminal. Returns 0 when
// every document was read and the report written, 1 otherwise. Interrupted (SIGINT, SIGTERM),
// it stops and leaves no file.
int runReport(const CommandLineRequest& request, const PrintProfile& profile, std::ostream& err,
              Terminals terminals);

} // namespace paginox
