/*
 * Puts zip packages and plain files on disk for tests and makes designmap text, replacing whatever
 * file lay at the path.
 */
#include "interchange_builder.h"

#include <zip.h>

#include <fstream>
#include <stdexcept>

namespace paginox::testing {

void writePackage(const std::filesystem::path& path, const std::vector<PackageEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot write " + path.string());
    for (const PackageEntry& entry : entries) {
        // The source points into entry.bytes without copying it (the 0 leaves ownership with the
        // caller), and libzip reads it at zip_close(), so entries must stay unchanged until then.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        if (index < 0)
            throw std::runtime_error(zip_strerror(archive));
        // Level 9 is deflate's strongest and has no effect on stored entries.
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        if (entry.encrypted &&
            zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, "secret") != 0)
            throw std::runtime_error(zip_strerror(archive));
    }
    // Until here libzip has only queued the entries; the package is written now, so a failed write
    // shows up in this result.
    if (zip_close(archive) != 0)
        throw std::runtime_error(zip_strerror(archive));
}

std::string designmapOf(const std::string& product, const std::string& readerVersion) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<?aid style=\"50\" type=\"document\" readerVersion=\"" +
           readerVersion + "\" featureSet=\"257\" product=\"" + product +
           "\" ?>\n"
           "<Document DOMVersion=\"17.0\" Self=\"d\"></Document>\n";
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace paginox::testing
