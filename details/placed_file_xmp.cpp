/*
 * Reads the identity fields from the XMP of a placed file, first through the toolkit's handler for
 * its format and, where that gives no packet that parses, by scanning the bytes. toolkitLock is
 * held over both attempts.
 */
#include "placed_file_xmp.h"

#include "xmp_toolkit.h"

#include <memory>
#include <system_error>

namespace paginox {

namespace {

std::optional<XmpIdentity> identityRead(const std::filesystem::path& file,
                                        XmpOpenFileOptions options) {
    const std::unique_ptr<_XmpFile, decltype(&xmp_files_free)> opened(
        xmp_files_open_new(file.c_str(), options), xmp_files_free);
    if (!opened)
        return std::nullopt;
    const ParsedXmp xmp(xmp_files_get_new_xmp(opened.get()));
    if (!xmp.parsed())
        return std::nullopt;
    return XmpIdentity{xmp.field(mmNamespace, "xmpMM:DocumentID"),
                       xmp.field(mmNamespace, "xmpMM:InstanceID"),
                       xmp.property(xmpNamespace, "xmp:ModifyDate")};
}

} // namespace

std::optional<PlacedFileXmp> readPlacedFileXmp(const std::filesystem::path& file) {
    std::error_code error;
    // The order matters: file_size is asked only of a regular file, and where it fails it returns
    // the largest value, not 0, so error is tested after it.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) == 0 || error)
        return std::nullopt;
    toolkit();
    const std::lock_guard<std::mutex> lock(toolkitLock);
    const auto read = XmpOpenFileOptions(XMP_OPEN_READ | XMP_OPEN_ONLYXMP);
    if (auto identity = identityRead(file, XmpOpenFileOptions(read | XMP_OPEN_USESMARTHANDLER)))
        return PlacedFileXmp{std::move(*identity), false};
    if (auto identity = identityRead(file, read))
        return PlacedFileXmp{std::move(*identity), true};
    return std::nullopt;
}

} // namespace paginox
