/*
 * Opens a regular file and reads it by absolute offset, over one set of descriptor helpers for
 * Windows and one for POSIX. The size taken at opening bounds every later read and every search
 * for data or holes, so bytes appended afterwards stay out of sight. The object owns its
 * descriptor: a move hands it over and leaves -1 behind, which close passes over.
 */
#include "read_only_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace paginox {

namespace {

#ifdef _WIN32
int openForReading(const std::filesystem::path& path) {
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY);
}

bool statDescriptor(int descriptor, std::uint64_t& size, bool& regular) {
    struct _stat64 status;
    if (::_fstat64(descriptor, &status) != 0)
        return false;
    regular = (status.st_mode & _S_IFMT) == _S_IFREG;
    size = std::uint64_t(status.st_size);
    return true;
}

long long readFrom(int descriptor, std::uint64_t offset, char* buffer, std::size_t length) {
    // The seek moves the descriptor's single file position, so two reads of one descriptor must
    // not run at the same time.
    if (::_lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0)
        return -1;
    return ::_read(descriptor, buffer, static_cast<unsigned>(length));
}

void closeDescriptor(int descriptor) {
    ::_close(descriptor);
}

// Holes are not looked up here: data starts at once and runs to the end, so callers read every
// byte.
std::uint64_t dataFromOffset(int, std::uint64_t offset, std::uint64_t) {
    return offset;
}

std::uint64_t holeFromOffset(int, std::uint64_t, std::uint64_t size) {
    return size;
}
#else
int openForReading(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open itself from waiting for a writer when the path is a FIFO; such
    // a file is refused right after, once fstat has told what it is.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool statDescriptor(int descriptor, std::uint64_t& size, bool& regular) {
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return false;
    regular = S_ISREG(status.st_mode);
    size = std::uint64_t(status.st_size);
    return true;
}

long long readFrom(int descriptor, std::uint64_t offset, char* buffer, std::size_t length) {
    ssize_t got;
    do {
        got = ::pread(descriptor, buffer, length, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return got;
}

void closeDescriptor(int descriptor) {
    ::close(descriptor);
}

std::uint64_t dataFromOffset(int descriptor, std::uint64_t offset, std::uint64_t size) {
#ifdef SEEK_DATA
    // This moves the descriptor's file position, which does no harm because pread ignores it.
    const off_t data = ::lseek(descriptor, static_cast<off_t>(offset), SEEK_DATA);
    if (data >= 0)
        return std::max<std::uint64_t>(offset, std::uint64_t(data));
    // No data from offset to the end of the file.
    if (errno == ENXIO)
        return size;
#else
    (void)descriptor;
    (void)size;
#endif
    // Any other failure, such as a file system without this query, counts as data from offset on:
    // holes are then read as ordinary zeros.
    return offset;
}

std::uint64_t holeFromOffset(int descriptor, std::uint64_t offset, std::uint64_t size) {
#ifdef SEEK_HOLE
    const off_t hole = ::lseek(descriptor, static_cast<off_t>(offset), SEEK_HOLE);
    if (hole >= 0)
        return std::max<std::uint64_t>(offset, std::uint64_t(hole));
#else
    (void)descriptor;
    (void)offset;
#endif
    // Without an answer the rest counts as data, which costs speed but skips nothing.
    return size;
}
#endif

} // namespace

std::variant<ReadOnlyFile, std::string> ReadOnlyFile::open(const std::filesystem::path& path) {
    const int descriptor = openForReading(path);
    if (descriptor < 0)
        return std::string(std::strerror(errno));

    std::uint64_t size = 0;
    bool regular = false;
    if (!statDescriptor(descriptor, size, regular)) {
        // Kept before closing, since the close may overwrite errno.
        const int error = errno;
        closeDescriptor(descriptor);
        return std::string(std::strerror(error));
    }
    if (!regular) {
        closeDescriptor(descriptor);
        return std::string("not a regular file");
    }
    return ReadOnlyFile(descriptor, size);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    // Moving an object onto itself would otherwise close the very descriptor it is to keep.
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

void ReadOnlyFile::close() {
    if (descriptor_ >= 0)
        closeDescriptor(std::exchange(descriptor_, -1));
}

std::uint64_t ReadOnlyFile::dataFrom(std::uint64_t offset) const {
    if (offset >= size_)
        return size_;
    return std::min(size_, dataFromOffset(descriptor_, offset, size_));
}

std::uint64_t ReadOnlyFile::holeFrom(std::uint64_t offset) const {
    if (offset >= size_)
        return size_;
    // The file may have grown since it was opened, so the answer is cut to the size known then.
    return std::min(size_, holeFromOffset(descriptor_, offset, size_));
}

std::size_t ReadOnlyFile::readAt(std::uint64_t offset, char* buffer, std::size_t length) {
    if (offset >= size_)
        return 0;
    // Subtracting avoids the overflow that offset + length could run into. With a size of 100, a
    // read of 64 bytes at offset 90 becomes one of 10.
    if (length > size_ - offset)
        length = std::size_t(size_ - offset);

    std::size_t total = 0;
    while (total < length) {
        const long long got = readFrom(descriptor_, offset + total, buffer + total, length - total);
        // One call may deliver less than asked, so the loop goes on until nothing more comes. An
        // error ends it as the end of the file does, and the caller sees a short count.
        if (got <= 0)
            break;
        total += std::size_t(got);
    }
    return total;
}

} // namespace paginox
