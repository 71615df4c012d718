#pragma once

namespace paginox {

// What --help shows: the usage, the options and the exit status, in lines of at most 80
// columns. The manual page (paginox-desk.1) says the same.
extern const char helpText[];

} // namespace paginox
