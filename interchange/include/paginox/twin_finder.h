#pragma once

// Twins: a document (.indd, .indt) and the IDML package exported from it, side by side in a job
// folder, known by the same xmpMM:DocumentID in the document's XMP and the package's
// META-INF/metadata.xml. Qt-free; for one file call findTwin(path); for a run over many files
// keep one TwinIndex, which lists each folder and reads each sibling's XMP only once.
//
//   std::optional<Twin> twin = findTwin("job/brochure.indd");
//   if (twin && twin->save == TwinSave::Same) read twin->path, the IDML of this very save.

#include <paginox/document_details.h>
#include <paginox/twin.h>
#include <paginox/xmp_identity.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace paginox {

// The identity a document's own packet or an IDML package's META-INF/metadata.xml tells;
// nothing for other kinds, or where the file cannot be read or holds no XMP.
std::optional<XmpIdentity> readXmpIdentity(const std::filesystem::path& file);

// Finds twins, listing each folder once and reading only the files of the other kind there,
// each at most once, for the object's life: one object suits one run, not a window that stays
// open. Safe to use from several threads at once.
class TwinIndex {
public:
    // The twin of file (of the given kind, with its own XMP identity own): of the files of the
    // other kind in its folder with own's DocumentID, the one of the same save, else the one
    // named like file, else the first by name. Nothing for kinds other than documents,
    // templates and IDML packages, or where own records no DocumentID.
    std::optional<Twin> twinOf(const std::filesystem::path& file, FileKind kind,
                               const XmpIdentity& own);

    // twinOf as a look-up for the details; the object must outlive it.
    TwinLookup lookup();

private:
    struct Folder {
        std::vector<std::filesystem::path> documents; // documents and templates, by name
        std::vector<std::filesystem::path> packages;  // IDML packages, by name
    };
    using KnownIdentity = std::optional<XmpIdentity>;

    std::shared_ptr<const Folder> folderOf(const std::filesystem::path& folder);
    std::shared_ptr<const KnownIdentity> identityOf(const std::filesystem::path& file);

    std::mutex mutex_;
    std::map<std::filesystem::path, std::shared_ptr<const Folder>> folders_;
    std::map<std::filesystem::path, std::shared_ptr<const KnownIdentity>> identities_;
};

// The twin of one file, its own identity read from it; its folder is listed for it alone.
std::optional<Twin> findTwin(const std::filesystem::path& file);

} // namespace paginox
