#pragma once

#include <cstddef>
#include <optional>
#include <ostream>

namespace paginox {

// Which of the standard streams show on a terminal.
struct Terminals {
    bool out = false;
    bool err = false;
};
Terminals standardTerminals();

// Libraries the program uses write notes of their own to std::cerr (the XMP toolkit, its parse
// errors), which would reach the user without saying which file they are about. Silences
// std::cerr and std::clog for the whole process, and returns the stream the program's own
// messages go to: standard error, as std::cerr wrote to it. Called at the start.
std::ostream& takeStandardError();

// A reader that closes the pipe ends the program quietly, as it ends grep: by the signal
// SIGPIPE, even when the program was started with that signal ignored.
void endQuietlyOnClosedPipes();

// The stream the results go to. Keeps why the first failed write failed, taken at that moment:
// whatever runs after it (waiting for threads, among others) may change errno.
class ResultsOutput {
public:
    explicit ResultsOutput(std::ostream& out) : out_(out) {}

    // False once a write has failed; nothing more is written then.
    bool write(const char* bytes, std::size_t size);
    bool failed() const { return failure_.has_value(); }

    // Flushes. When a write failed (a full disk), says so once on err with the reason and gives
    // status 1; otherwise gives the status the run had.
    int statusAfterFlushing(std::ostream& err, int status);

private:
    bool checked();

    std::ostream& out_;
    std::optional<int> failure_; // errno of the failed write; 0 when it gave none
};

} // namespace paginox
