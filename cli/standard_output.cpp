/*
 * Prepares the process's standard streams and turns a failed write of the results into a message
 * and an exit status.
 */
#include <paginox/standard_output.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include <unistd.h>

namespace paginox {

Terminals standardTerminals() {
    return {::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1};
}

// The buffer is taken from cerr before cerr loses it; afterwards text written to cerr or clog is
// dropped, while the returned stream still gets through.
std::ostream& takeStandardError() {
    static std::ostream messages(std::cerr.rdbuf());
    messages.tie(&std::cout);
    messages.setf(std::ios::unitbuf);
    std::cerr.rdbuf(nullptr);
    std::clog.rdbuf(nullptr);
    return messages;
}

void endQuietlyOnClosedPipes() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
}

bool ResultsOutput::checked() {
    if (out_)
        return true;
    failure_ = errno;
    return false;
}

bool ResultsOutput::write(const char* bytes, std::size_t size) {
    if (failed())
        return false;
    // Cleared first, so that checked() does not record an errno left by an earlier call; 0
    // afterwards means no reason is known.
    errno = 0;
    out_.write(bytes, std::streamsize(size));
    return checked();
}

int ResultsOutput::statusAfterFlushing(std::ostream& err, int status) {
    if (!failed()) {
        errno = 0;
        out_.flush();
        if (checked())
            return status;
    }
    err << "paginox-desk: cannot write the results";
    if (*failure_ != 0)
        err << ": " << std::strerror(*failure_);
    err << '\n';
    return 1;
}

} // namespace paginox
