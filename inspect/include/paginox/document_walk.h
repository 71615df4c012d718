#pragma once

#include <paginox/inspection.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace paginox {

// One place the walk came by: a document to read, or a folder it could not list.
struct WalkEntry {
    std::filesystem::path path;
    std::optional<std::string> unreadable; // why the folder could not be listed
};

struct FolderWalk {
    std::vector<WalkEntry> entries;
    bool cancelled = false;
};

// The documents beneath folder (files isDocumentCandidate takes), subfolders included, sorted by
// path: each folder's entries in the byte order of their names, a subfolder's documents in its
// place. Hidden entries (names starting with '.') are skipped, and symbolic links to folders are
// not followed, so the walk ends on any tree. Paths are folder joined with the names beneath it.
// yieldPoint is asked before each folder is listed; false ends the walk as cancelled.
FolderWalk walkDocuments(const std::filesystem::path& folder, const YieldPoint& yieldPoint = {});

} // namespace paginox
