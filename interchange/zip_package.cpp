/*
 * Opens a zip archive with libzip over an already opened ReadOnlyFile and inflates entries piece
 * by piece into a caller's function. ZipPackage::open wraps the file in a FileSource that serves
 * libzip's reads and seeks, so the file must outlive the package. read checks an entry's stated
 * sizes against the limits before inflating, then holds the data to the stated size, while
 * inflated_ adds up the entries over the package's life. libzip's errors are sorted into input
 * that cannot be read and faults in the archive itself.
 */
#include "zip_package.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace paginox {

namespace {

constexpr std::size_t pieceSize = 1 << 20;

// libzip reads the archive through this source, which reads the opened file.
struct FileSource {
    ReadOnlyFile& file;
    std::uint64_t position = 0;
    // Commands that return -1 fill this first; libzip then fetches it with ZIP_SOURCE_ERROR.
    zip_error_t error{};

    zip_int64_t call(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            position = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // The inner min keeps the subtraction from wrapping when position lies past the end.
            // With size 100 and position 90, a request for 32 bytes reads 10; the next one reads
            // 0, which libzip takes as the end.
            const std::uint64_t left = file.size() - std::min(position, file.size());
            const auto wanted = std::size_t(std::min<std::uint64_t>(length, left));
            const std::size_t got = file.readAt(position, static_cast<char*>(data), wanted);
            position += got;
            return zip_int64_t(got);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = file.size();
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(*stat);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        // Sent when libzip gives up its last hold on the source. The object deletes itself, so no
        // member may be touched afterwards.
        case ZIP_SOURCE_FREE:
            zip_error_fini(&error);
            delete this;
            return 0;
        case ZIP_SOURCE_SEEK: {
            // Works out the target from the offset and origin in data, and fills error when it
            // falls outside the file.
            const zip_int64_t target =
                zip_source_seek_compute_offset(position, file.size(), data, length, &error);
            if (target < 0)
                return -1;
            position = std::uint64_t(target);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return zip_int64_t(position);
        case ZIP_SOURCE_SUPPORTS:
            // Announces the commands of a read-only, seekable source; writing ones are left out
            // and would end in the default case.
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        return static_cast<FileSource*>(self)->call(data, length, command);
    }
};

using Why = NotWhatItsNameSays::Why;

// Tells trouble with reading, or with memory, from a fault in the archive, so that an unreadable
// file is not reported as a bad package.
bool isInputError(int code) {
    return code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_TELL ||
           code == ZIP_ER_OPEN || code == ZIP_ER_MEMORY;
}

// Why the archive cannot be opened, from libzip's error, in the program's words; libzip's own
// stand only for a file that cannot be read.
ZipProblem archiveProblem(zip_error_t& error, ReadOnlyFile& file) {
    const int code = zip_error_code_zip(&error);
    // Copied before zip_error_fini, which may free the text it points to.
    const std::string words = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (isInputError(code))
        return InspectionFailure{"cannot be read: " + words};
    if (code == ZIP_ER_INCONS)
        return NotWhatItsNameSays{Why::ZipInconsistent, {}, {}, {}};
    // A zip archive starts with an entry's header and ends with its directory: a file that
    // starts as one but whose end libzip does not find was cut short.
    char start[4] = {};
    // A file shorter than four bytes fails the length test and counts as NotZip.
    const bool startsAsZip = file.readAt(0, start, sizeof start) == sizeof start &&
                             std::string_view(start, sizeof start) == "PK\x03\x04";
    return NotWhatItsNameSays{startsAsZip ? Why::CutShort : Why::NotZip, {}, {}, {}};
}

// Why an entry does not inflate, from libzip's error.
ZipProblem entryProblem(const std::string& entry, zip_error_t* error) {
    const std::string words = zip_error_strerror(error);
    if (isInputError(zip_error_code_zip(error)))
        return InspectionFailure{"cannot be read: " + entry + ": " + words};
    return NotWhatItsNameSays{Why::EntryDamaged, entry, words, {}};
}

NotWhatItsNameSays entryRefused(Why why, const std::string& entry, std::string detail = {}) {
    return {why, entry, std::move(detail), {}};
}

// Closes the entry on every way out of ZipPackage::read.
struct ClosingFile {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

std::variant<ZipPackage, ZipProblem> ZipPackage::open(ReadOnlyFile& file) {
    // libzip takes an empty file for an empty archive.
    if (file.size() == 0)
        return NotWhatItsNameSays{Why::Empty, {}, {}, {}};
    zip_error_t error;
    zip_error_init(&error);
    // Ownership moves on in steps. Until the source is created, this function deletes the
    // FileSource itself; from then on zip_source_free does it through ZIP_SOURCE_FREE; once the
    // archive opens, it owns the source, and zip_discard releases both.
    auto* source = new FileSource{file};
    zip_error_init(&source->error);
    zip_source_t* zipSource = zip_source_function_create(FileSource::callback, source, &error);
    if (!zipSource) {
        delete source;
        return archiveProblem(error, file);
    }
    zip_t* archive = zip_open_from_source(zipSource, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(zipSource);
        return archiveProblem(error, file);
    }
    // Only success needs this here, as archiveProblem finishes the error on the failing paths.
    zip_error_fini(&error);
    return ZipPackage(archive);
}

// The other package is left with no archive, so its destructor does nothing. The running total
// moves along, so a move does not reset the limit.
ZipPackage::ZipPackage(ZipPackage&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), inflated_(other.inflated_) {}

ZipPackage::~ZipPackage() {
    // Closes the archive without writing anything back.
    if (archive_)
        zip_discard(archive_);
}

// Names come as the raw bytes stored, which is also how holds and read look them up, so a name
// from this list can be passed to either.
std::vector<std::string> ZipPackage::names() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive_, zip_uint64_t(i), ZIP_FL_ENC_RAW))
            names.emplace_back(name);
    return names;
}

bool ZipPackage::holds(std::string_view name) const {
    return zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_ENC_RAW) >= 0;
}

// No problem is returned both when the entry was read to its end and when take asked to stop by
// returning false. take may already have had pieces when a problem comes back, so the caller must
// then discard what it gathered.
std::optional<ZipProblem> ZipPackage::read(std::string_view name, const Take& take,
                                           std::size_t firstPiece) {
    const std::string entry(name);
    const zip_int64_t index = zip_name_locate(archive_, entry.c_str(), ZIP_FL_ENC_RAW);
    zip_stat_t stat;
    if (index < 0 || zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0)
        return entryRefused(Why::EntryDamaged, entry, "it is not in the package");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return entryRefused(Why::Encrypted, entry);
    // An entry without a stated size is given one just over the limit, so the next test refuses
    // it.
    const std::uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : largestEntry + 1;
    if (size > largestEntry)
        return entryRefused(Why::EntryTooLarge, entry, std::to_string(largestEntry >> 20) + " MiB");
    // The max lets an entry with a stated compressed size of 0 be measured as if it had 1 byte.
    if ((stat.valid & ZIP_STAT_COMP_SIZE) &&
        size > largestRatio * std::max<zip_uint64_t>(stat.comp_size, 1))
        return entryRefused(Why::InflatesTooMuch, entry, std::to_string(largestRatio));
    if (inflated_ + size > largestTotal)
        return entryRefused(Why::PackageTooLarge, {}, std::to_string(largestTotal >> 30) + " GiB");
    // The full stated size is counted before inflating, so an entry stopped early counts whole and
    // one read twice counts twice.
    inflated_ += size;

    const std::unique_ptr<zip_file_t, ClosingFile> file(
        zip_fopen_index(archive_, zip_uint64_t(index), 0));
    if (!file)
        return entryProblem(entry, zip_get_error(archive_));
    // A firstPiece of 4 KiB gives one read of up to 4 KiB, then reads of up to 1 MiB; one of 4 MiB
    // enlarges the buffer for all reads.
    std::string buffer(std::max(firstPiece, pieceSize), '\0');
    std::size_t wanted = std::min(firstPiece, buffer.size());
    std::uint64_t taken = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), wanted);
        // libzip checks the checksum at the entry's end, so damage may show only after the pieces
        // were taken.
        if (got < 0)
            return entryProblem(entry, zip_file_get_error(file.get()));
        if (got == 0)
            return std::nullopt;
        // The stated size bounds what is inflated, whatever the compressed data says.
        taken += std::uint64_t(got);
        // Tested before take is called, so the piece that crosses the stated size is not handed
        // on: with 1000 stated, a piece that brings taken to 1200 is refused.
        if (taken > size)
            return entryRefused(Why::LargerThanStated, entry);
        if (!take(std::string_view(buffer.data(), std::size_t(got))))
            return std::nullopt;
        wanted = buffer.size();
    }
}

} // namespace paginox
