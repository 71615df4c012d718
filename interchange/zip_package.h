#pragma once

#include <paginox/inspection.h>
#include <paginox/read_only_file.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct zip;

namespace paginox {

// Why an archive or one of its entries cannot be read: its bytes are no package, or a hostile
// one; or the file cannot be read at all (an I/O error), a failure whatever its bytes.
using ZipProblem = std::variant<NotWhatItsNameSays, InspectionFailure>;

// A zip archive read through libzip from a file already opened, nothing extracted to disk. Its
// entries are inflated within bounds, so that no archive can take unbounded memory or time:
// each at most largestEntry bytes and largestRatio times its compressed size, all entries read
// together at most largestTotal bytes.
class ZipPackage {
public:
    static constexpr std::uint64_t largestEntry = std::uint64_t(64) << 20;
    static constexpr std::uint64_t largestTotal = std::uint64_t(1) << 30;
    static constexpr std::uint64_t largestRatio = 1000;

    // The archive, or why it is none. The file must outlive the package.
    static std::variant<ZipPackage, ZipProblem> open(ReadOnlyFile& file);

    ZipPackage(ZipPackage&& other) noexcept;
    ZipPackage& operator=(ZipPackage&&) = delete;
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;
    ~ZipPackage();

    // The entries' names in the archive's order.
    std::vector<std::string> names() const;
    bool holds(std::string_view name) const;

    // Hands the entry's inflated bytes to take, piece by piece, the first piece at most
    // firstPiece bytes long; take returns false to stop early. Why the entry cannot be read, or
    // nothing.
    using Take = std::function<bool(std::string_view piece)>;
    std::optional<ZipProblem> read(std::string_view name, const Take& take,
                                   std::size_t firstPiece = 64 * 1024);

private:
    explicit ZipPackage(zip* archive) : archive_(archive) {}

    zip* archive_;
    std::uint64_t inflated_ = 0; // bytes granted to entries so far
};

} // namespace paginox
