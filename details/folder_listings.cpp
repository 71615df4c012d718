/*
 * Finds files whose names may differ in case from those asked for. A path is first tried as
 * written, then part by part, and a folder is listed only when a part is not there as written. The
 * listings are shared by all threads using the object, and the mutex guards the map that holds
 * them, not the reading of folders.
 */
#include <paginox/folder_listings.h>

#include <algorithm>
#include <system_error>

namespace paginox {

namespace {

// Changes only A to Z, whatever the locale, so the other bytes of a UTF-8 name stay as they are.
std::string inLowerCase(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return name;
}

} // namespace

std::optional<std::filesystem::path>
FolderListings::findFile(const std::filesystem::path& folder,
                         const std::filesystem::path& relative) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / relative, error))
        return folder / relative;
    std::filesystem::path current = folder;
    // Each part found, in its real case, is the folder for the next: links/a.tif can lead to Links
    // and from there to Links/A.TIF.
    for (const std::filesystem::path& part : relative) {
        const auto found = entry(current, part);
        if (!found)
            return std::nullopt;
        current = *found;
    }
    if (!std::filesystem::is_regular_file(current, error))
        return std::nullopt;
    return current;
}

FileLookup FolderListings::lookup() {
    return [this](const auto& folder, const auto& relative) { return findFile(folder, relative); };
}

std::optional<std::filesystem::path> FolderListings::entry(const std::filesystem::path& folder,
                                                           const std::filesystem::path& name) {
    std::error_code error;
    if (std::filesystem::exists(folder / name, error))
        return folder / name;
    const std::shared_ptr<const Listing> listing = listingOf(folder);
    const auto found = listing->find(inLowerCase(name.string()));
    if (found == listing->end())
        return std::nullopt;
    return folder / found->second;
}

std::shared_ptr<const FolderListings::Listing>
FolderListings::listingOf(const std::filesystem::path& folder) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto known = listings_.find(folder); known != listings_.end())
            return known->second;
    }
    // Listed outside the lock: two threads may list the same folder, and the first one's is kept.
    auto listing = std::make_shared<Listing>();
    std::error_code error;
    // An error ends the loop instead of throwing. What was read by then, perhaps nothing, is still
    // kept as the folder's listing.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::filesystem::path name = entry->path().filename();
        // Photo.jpg and PHOTO.JPG share the key photo.jpg; PHOTO.JPG is kept, as capitals sort
        // first, in whatever order the folder yields them.
        auto [kept, added] = listing->try_emplace(inLowerCase(name.string()), name);
        if (!added && name < kept->second)
            kept->second = std::move(name);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    return listings_.try_emplace(folder, std::move(listing)).first->second;
}

} // namespace paginox
