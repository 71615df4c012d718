#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

namespace paginox {

// A regular file opened for reading only. Its size is taken when it is opened and every read
// stays within it, so a file that grows while it is read cannot keep a reader going forever.
class ReadOnlyFile {
public:
    // The open file, or the reason it cannot be read. Directories, FIFOs, devices and sockets
    // are refused without blocking.
    static std::variant<ReadOnlyFile, std::string> open(const std::filesystem::path& path);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    std::uint64_t size() const { return size_; }

    // Reads up to length bytes from offset into buffer and returns how many arrived: fewer at
    // the end of the file, and fewer on a read error, which simply shortens what is read.
    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t length);

    // The first offset from offset on that may hold data: past a hole, which reads as zeros,
    // where the system tells where holes lie; the size when only a hole follows; offset itself
    // where the system cannot tell.
    std::uint64_t dataFrom(std::uint64_t offset) const;

    // The first offset from offset on where a hole may begin; the size where none follows or
    // the system cannot tell.
    std::uint64_t holeFrom(std::uint64_t offset) const;

private:
    ReadOnlyFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    void close();

    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace paginox
