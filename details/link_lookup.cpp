/*
 * Works out where a linked file recorded in a document could lie on this machine, looks there, and
 * tells whether the file found differs from the one placed. checkLinks runs findLinkedFile on each
 * link, which walks the candidates of placesToLook in order and stops at the first that the lookup
 * finds. The recorded text is taken apart in two ways: localPathOf reads it as a whole path, while
 * partFromEnd needs only its last parts, so a Windows path still yields a name to look for.
 * Results are written into the LinkedFile itself.
 */
#include <paginox/link_lookup.h>

#include <paginox/folder_listings.h>

#include "placed_file_xmp.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace paginox {

namespace {

constexpr std::string_view fileScheme = "file:";
constexpr char linksFolder[] = "Links";

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

// Gives -1 for a character that is no hex digit, which percentDecoded tests for; 'F' gives 'f' -
// 'a' + 10 = 15.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A URL's percent-escapes as the bytes they stand for; a '%' without two hex digits stays.
std::string percentDecoded(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "a%2" stays as it is. "%2F" gives 2 * 16 + 15 =
        // 47, a '/'.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            bytes += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Steps past the two digits, so decoded bytes are not decoded again: "%2541" becomes
            // "%41".
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

bool isDrivePath(std::string_view path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// The part of a recorded link's path that many separators before its end: 0 for its file name,
// 1 for the folder it lay in. '/' and '\' both separate; escapes are decoded in file: URLs.
std::string partFromEnd(std::string_view url, int separators) {
    // Separators are sought in the text before decoding, so an escaped one stays within its part:
    // the name of "file:/a/b%2Fc.png" is "b/c.png", which isPlainName then refuses.
    std::string_view rest = url;
    for (; separators > 0; --separators) {
        const std::size_t separator = rest.find_last_of("/\\");
        if (separator == std::string_view::npos)
            return {};
        rest = rest.substr(0, separator);
    }
    const std::size_t separator = rest.find_last_of("/\\");
    const std::string_view part =
        separator == std::string_view::npos ? rest : rest.substr(separator + 1);
    return startsWithIgnoringCase(url, fileScheme) ? percentDecoded(part) : std::string(part);
}

// A name decoded from escapes must not lead out of the folder it is looked for in.
bool isPlainName(const std::string& name) {
    // The length 3 is needed to keep the NUL in the set; built from the literal alone, the string
    // would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::filesystem::path& relative) {
    // The listings object lives for this one call; a caller with many links can pass a FileLookup
    // that keeps one.
    return FolderListings().findFile(folder, relative);
}

std::optional<std::filesystem::path> localPathOf(std::string_view url) {
    if (!startsWithIgnoringCase(url, fileScheme))
        return url.substr(0, 1) == "/" ? std::optional<std::filesystem::path>(std::string(url))
                                       : std::nullopt;
    std::string_view rest = url.substr(fileScheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t hostEnd = std::min(rest.find('/'), rest.size());
        const std::string_view host = rest.substr(0, hostEnd);
        if (!host.empty() && !equalsIgnoringCase(host, "localhost"))
            return std::nullopt;
        rest.remove_prefix(hostEnd);
    }
    // Decoded before the checks below, so that an escaped drive colon or NUL is seen by them.
    const std::string path = percentDecoded(rest);
    // "file:///C:/..." names a Windows drive.
    if (path.empty() || path.front() != '/' || isDrivePath(std::string_view(path).substr(1)) ||
        path.find('\0') != std::string::npos)
        return std::nullopt;
    return std::filesystem::path(path);
}

std::string linkFileName(std::string_view url) {
    return partFromEnd(url, 0);
}

std::vector<LinkPlace> placesToLook(std::string_view url, const std::filesystem::path& document) {
    std::vector<LinkPlace> places;
    if (const auto recorded = localPathOf(url))
        places.push_back({recorded->parent_path(), recorded->filename()});
    const std::string name = linkFileName(url);
    if (!isPlainName(name))
        return places;
    // Whole paths, as a reply to the sender needs them, whatever path the document was given by.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(document, error).parent_path();
    if (error)
        folder = document.parent_path();
    places.push_back({folder, std::filesystem::path(linksFolder) / name});
    // A drive ("C:") or a scheme is no folder's name.
    if (const std::string recordedFolder = partFromEnd(url, 1);
        isPlainName(recordedFolder) && recordedFolder.find(':') == std::string::npos &&
        !equalsIgnoringCase(recordedFolder, linksFolder))
        places.push_back({folder, std::filesystem::path(recordedFolder) / name});
    places.push_back({folder, name});
    // The recorded path may be one of the others.
    if (places.size() > 1 &&
        std::any_of(places.begin() + 1, places.end(), [&](const LinkPlace& place) {
            // Compares the paths as spelled, without asking the disk. For a document in /d, the
            // link "file:/d/Links/x.png" equals the "Links" place, and dropping the first entry
            // keeps it from being listed twice.
            return (place.folder / place.relative) ==
                   (places.front().folder / places.front().relative);
        }))
        places.erase(places.begin());
    return places;
}

std::optional<bool> changedSincePlaced(const LinkedFile& link, const std::filesystem::path& file) {
    if (link.placedSize) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        // A readable size settles the answer either way, without opening the file's XMP; only when
        // it cannot be read are the save's identifiers compared.
        if (!error)
            return size != *link.placedSize;
    }
    if (link.placedInstanceId.empty())
        return std::nullopt;
    const auto own = readPlacedFileXmp(file);
    if (!own || own->identity.instanceId.empty())
        return std::nullopt;
    // A scanned packet tells of the file only where it names the document that was placed.
    if (own->scanned &&
        (link.placedDocumentId.empty() || own->identity.documentId != link.placedDocumentId))
        return std::nullopt;
    return own->identity.instanceId != link.placedInstanceId;
}

void findLinkedFile(LinkedFile& link, const std::filesystem::path& document,
                    const FileLookup& lookup) {
    // Cleared before the embedded test, so a link checked again keeps nothing from an earlier
    // check.
    link.found.reset();
    link.lookedIn.clear();
    link.changed.reset();
    if (link.embedded)
        return;
    for (const LinkPlace& place : placesToLook(link.url, document)) {
        // Noted before the lookup, so that the place where the file is found ends the list.
        link.lookedIn.push_back(place.folder / place.relative);
        if ((link.found = lookup(place.folder, place.relative))) {
            link.changed = changedSincePlaced(link, *link.found);
            return;
        }
    }
}

bool isMissingLink(const LinkedFile& link) {
    return !link.embedded && !link.found;
}

void checkLinks(std::vector<LinkedFile>& links, const std::filesystem::path& document,
                const FileLookup& lookup) {
    for (LinkedFile& link : links)
        findLinkedFile(link, document, lookup);
}

} // namespace paginox
