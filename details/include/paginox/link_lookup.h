#pragma once

#include <paginox/xmp_details.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace paginox {

// Where a regular file lies, if it does: at folder / relative, where each part of relative that
// is not on disk as written may match a name there without regard to ASCII case.
using FileLookup = std::function<std::optional<std::filesystem::path>(
    const std::filesystem::path& folder, const std::filesystem::path& relative)>;

// Looks on disk: the path as written first, and only where that is not there, the folders'
// entries for names that differ in case.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::filesystem::path& relative);

// The local path a recorded link names on this machine, if any: a file:// URL without a host
// (or with "localhost"), its percent-escapes decoded, or an absolute path. Windows drive paths
// and shares on other hosts are not local here.
std::optional<std::filesystem::path> localPathOf(std::string_view url);

// The file name at the end of a recorded link, percent-escapes decoded; '/' and '\' both end
// directories. Empty when the link ends in a separator.
std::string linkFileName(std::string_view url);

// A place a linked file is looked for: folder / relative.
struct LinkPlace {
    std::filesystem::path folder;
    std::filesystem::path relative;
};

// Where a person would look for a linked file, in order: its recorded path where that is local
// here; then under its name in a "Links" folder beside the document (a relative document path
// taken from the working folder, so that every place is a whole path); in a folder beside the
// document named like the one it was recorded in (".../images/a.png" in "images/a.png"); and
// beside the document. Names that would lead out of those folders are not looked for.
std::vector<LinkPlace> placesToLook(std::string_view url, const std::filesystem::path& document);

// Whether the file found for a link changed since it was placed: its size differs from the
// recorded one, or else its own XMP names another save (xmpMM:InstanceID) than the one placed.
// Nothing where neither tells: no size or save recorded, or the file holds no XMP (a packet
// found only by scanning the file's bytes counts only where it names the placed document).
std::optional<bool> changedSincePlaced(const LinkedFile& link, const std::filesystem::path& file);

// Looks for the link's file in those places, in order: sets found to the path found, or to
// nothing, lookedIn to the places looked in, ending with the one where it was found, and changed
// as changedSincePlaced tells for a file found. An embedded link is not looked for.
void findLinkedFile(LinkedFile& link, const std::filesystem::path& document,
                    const FileLookup& lookup = findFileIgnoringCase);

// A link not embedded whose file was not found.
bool isMissingLink(const LinkedFile& link);

// Looks for each link's file beside the document (any kind of file that records links).
void checkLinks(std::vector<LinkedFile>& links, const std::filesystem::path& document,
                const FileLookup& lookup = findFileIgnoringCase);

} // namespace paginox
