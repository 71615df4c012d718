#pragma once

#include <paginox/xmp_details.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace paginox {

// Whether a regular file lies at the path.
using FileLookup = std::function<bool(const std::filesystem::path&)>;

bool isExistingFile(const std::filesystem::path& path);

// The local path a recorded link names on this machine, if any: a file:// URL without a host
// (or with "localhost"), its percent-escapes decoded, or an absolute path. Windows drive paths
// and shares on other hosts are not local here.
std::optional<std::filesystem::path> localPathOf(std::string_view url);

// The file name at the end of a recorded link, percent-escapes decoded; '/' and '\' both end
// directories. Empty when the link ends in a separator.
std::string linkFileName(std::string_view url);

// Looks for the linked file where a person would: at its recorded path where that is local
// here, then under the same name in a "Links" folder beside the document, then beside the
// document. The path found, or nothing.
std::optional<std::filesystem::path> findLinkedFile(std::string_view url,
                                                    const std::filesystem::path& document,
                                                    const FileLookup& exists = isExistingFile);

// Sets each link's found.
void checkLinks(std::vector<LinkedFile>& links, const std::filesystem::path& document,
                const FileLookup& exists = isExistingFile);

} // namespace paginox
