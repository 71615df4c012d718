#include <paginox/standard_output.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace paginox {

void failWritesToClosedPipes() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

int statusAfterFlushing(std::ostream& out, std::ostream& err, int status) {
    if (out) {
        errno = 0;
        out.flush();
        if (out)
            return status;
    }
    // errno still tells why the write failed, when the caller stopped right there.
    const int reason = errno;
    err << "paginox-desk: cannot write the results";
    if (reason != 0)
        err << ": " << std::strerror(reason);
    err << '\n';
    return 1;
}

} // namespace paginox
