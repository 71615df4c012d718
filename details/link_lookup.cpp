#include <paginox/link_lookup.h>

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
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            bytes += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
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

} // namespace

bool isExistingFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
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
    const std::string path = percentDecoded(rest);
    // "file:///C:/..." names a Windows drive.
    if (path.empty() || path.front() != '/' || isDrivePath(std::string_view(path).substr(1)) ||
        path.find('\0') != std::string::npos)
        return std::nullopt;
    return std::filesystem::path(path);
}

std::string linkFileName(std::string_view url) {
    const std::size_t lastSeparator = url.find_last_of("/\\");
    const std::string_view name =
        lastSeparator == std::string_view::npos ? url : url.substr(lastSeparator + 1);
    return startsWithIgnoringCase(url, fileScheme) ? percentDecoded(name) : std::string(name);
}

std::optional<std::filesystem::path> findLinkedFile(std::string_view url,
                                                    const std::filesystem::path& document,
                                                    const FileLookup& exists) {
    if (const auto recorded = localPathOf(url); recorded && exists(*recorded))
        return recorded;
    const std::string name = linkFileName(url);
    // A name decoded from escapes must not lead out of the folders looked in.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    const std::filesystem::path folder = document.parent_path();
    for (const auto& candidate : {folder / linksFolder / name, folder / name}) {
        if (exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

void checkLinks(std::vector<LinkedFile>& links, const std::filesystem::path& document,
                const FileLookup& exists) {
    for (LinkedFile& link : links)
        link.found = findLinkedFile(link.url, document, exists);
}

} // namespace paginox
