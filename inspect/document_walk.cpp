#include <paginox/document_walk.h>

#include <algorithm>
#include <system_error>

namespace paginox {

namespace {

namespace fs = std::filesystem;

std::string cannotList(const std::error_code& error) {
    return "cannot be read: " + error.message();
}

// Whether the walk takes this entry: a folder to descend into, a document, or neither.
enum class Kind { Folder, Document, Other };

Kind kindOf(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.front() == '.')
        return Kind::Other;
    // The entry's own type mostly comes with the listing; only a link's target needs a look.
    std::error_code ignored;
    const bool link = entry.is_symlink(ignored);
    if (!link && entry.is_directory(ignored))
        return Kind::Folder;
    // A name without an extension is a document's when the file starts with the header.
    if (!isDocumentCandidate(entry.path()))
        return Kind::Other;
    // A link to a folder is neither followed nor a document; a broken link stays, to be
    // reported as unreadable by its reading.
    if (link && entry.is_directory(ignored))
        return Kind::Other;
    return Kind::Document;
}

class Walk {
public:
    explicit Walk(const YieldPoint& yieldPoint) : yieldPoint_(yieldPoint) {}

    // Lists folder and descends; false when the walk was cancelled.
    bool visit(const fs::path& folder) {
        if (yieldPoint_ && !yieldPoint_()) {
            result.cancelled = true;
            return false;
        }
        std::error_code error;
        std::vector<fs::directory_entry> children;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            children.push_back(*it);
        if (error) {
            result.entries.push_back({folder, cannotList(error)});
            return true;
        }
        std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return a.path().filename().native() < b.path().filename().native();
        });
        for (const fs::directory_entry& child : children) {
            switch (kindOf(child)) {
            case Kind::Folder:
                if (!visit(child.path()))
                    return false;
                break;
            case Kind::Document:
                result.entries.push_back({child.path(), std::nullopt});
                break;
            case Kind::Other:
                break;
            }
        }
        return true;
    }

    FolderWalk result;

private:
    const YieldPoint& yieldPoint_;
};

} // namespace

FolderWalk walkDocuments(const std::filesystem::path& folder, const YieldPoint& yieldPoint) {
    Walk walk(yieldPoint);
    walk.visit(folder);
    return std::move(walk.result);
}

} // namespace paginox
