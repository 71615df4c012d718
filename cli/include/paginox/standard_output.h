#pragma once

#include <ostream>

namespace paginox {

// Writing to a pipe whose reader has gone then fails like any other write, instead of ending
// the program without a word.
void failWritesToClosedPipes();

// Flushes out. When any write to it failed (a full disk, a closed pipe), says so once on err
// and gives status 1; otherwise gives the status the run had.
int statusAfterFlushing(std::ostream& out, std::ostream& err, int status);

} // namespace paginox
