#pragma once

#include <paginox/link_lookup.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace paginox {

// Finds files as findFileIgnoringCase describes, listing each folder only once, the first time
// a name in it is not there as written: a run over a folder of many documents looks for every
// document's links beside it. The listings are kept for the object's life, so one object suits
// one run, not a window that stays open. Safe to use from several threads at once.
class FolderListings {
public:
    std::optional<std::filesystem::path> findFile(const std::filesystem::path& folder,
                                                  const std::filesystem::path& relative);

    // findFile as a lookup for the details; the object must outlive it.
    FileLookup lookup();

private:
    // A folder's entries by their names in ASCII lower case: the first name, in name order, of
    // those that differ only in case.
    using Listing = std::map<std::string, std::filesystem::path>;

    std::optional<std::filesystem::path> entry(const std::filesystem::path& folder,
                                               const std::filesystem::path& name);
    std::shared_ptr<const Listing> listingOf(const std::filesystem::path& folder);

    std::mutex mutex_;
    std::map<std::filesystem::path, std::shared_ptr<const Listing>> listings_;
};

} // namespace paginox
