/*
 * Finds a sibling in the same folder that carries the same XMP document ID: an IDML package for a
 * document or template, and the reverse. twinOf lists the folder through folderOf, gets each
 * candidate's identity through identityOf, and lets saveOf tell how the two saves relate. Both
 * lookups keep their results in maps guarded by mutex_, so a second question to the same index
 * reuses what the first one read. findTwin answers for one file with an index that lasts for that
 * call.
 */
#include <paginox/twin_finder.h>

#include "zip_package.h"

#include <paginox/read_only_file.h>
#include <paginox/xmp_packet.h>

#include <algorithm>
#include <system_error>

namespace paginox {

namespace {

constexpr char packageMetadata[] = "META-INF/metadata.xml";

std::optional<XmpIdentity> packageIdentity(const std::filesystem::path& package) {
    auto opened = ReadOnlyFile::open(package);
    auto* file = std::get_if<ReadOnlyFile>(&opened);
    if (!file)
        return std::nullopt;
    // The archive goes on reading through *file, so opened is declared before zip and destroyed
    // after it.
    auto zip = ZipPackage::open(*file);
    auto* archive = std::get_if<ZipPackage>(&zip);
    if (!archive || !archive->holds(packageMetadata))
        return std::nullopt;
    std::string packet;
    // read returns a problem when it fails, so a value here means failure and the partial packet
    // is dropped.
    if (archive->read(packageMetadata, [&](std::string_view piece) {
            packet.append(piece);
            return true;
        }))
        return std::nullopt;
    return parseXmpIdentity(packet);
}

std::optional<XmpIdentity> documentIdentity(const std::filesystem::path& document) {
    const XmpPacketOutcome packet = readXmpPacket(document);
    if (const auto* read = std::get_if<XmpPacket>(&packet))
        return parseXmpIdentity(read->bytes);
    return std::nullopt;
}

bool isTwinKind(FileKind kind) {
    return isDocumentOrTemplate(kind) || kind == FileKind::Idml;
}

// Equal instance IDs settle it before dates are looked at; the test for an empty ID keeps two
// missing ones from passing as the same save. Otherwise a negative order means the twin was
// modified first: twin 10:00 against own 12:00 gives Earlier.
TwinSave saveOf(const XmpIdentity& twin, const XmpIdentity& own) {
    if (!own.instanceId.empty() && twin.instanceId == own.instanceId)
        return TwinSave::Same;
    if (!twin.modified || !own.modified)
        return TwinSave::Other;
    const auto order = compareXmpDates(*twin.modified, *own.modified);
    // Equal dates under differing instance IDs do not prove one save, so they count as Other, like
    // dates that cannot be ordered.
    if (!order || *order == 0)
        return TwinSave::Other;
    return *order < 0 ? TwinSave::Earlier : TwinSave::Later;
}

} // namespace

std::optional<XmpIdentity> readXmpIdentity(const std::filesystem::path& file) {
    const auto kind = kindOfName(file.filename().string());
    if (!kind || !isTwinKind(*kind))
        return std::nullopt;
    return *kind == FileKind::Idml ? packageIdentity(file) : documentIdentity(file);
}

// A twin of the same save is returned at once; failing that, the first match in path order, unless
// a later one shares the file's stem. An empty document ID finds nothing, since files without one
// would all match each other.
std::optional<Twin> TwinIndex::twinOf(const std::filesystem::path& file, FileKind kind,
                                      const XmpIdentity& own) {
    if (!isTwinKind(kind) || own.documentId.empty())
        return std::nullopt;
    std::error_code error;
    // A bare file name has an empty parent path, so it is made absolute before its folder is
    // listed. Normalising also gives different spellings of a folder one key in folders_.
    std::filesystem::path whole = std::filesystem::absolute(file, error).lexically_normal();
    if (error)
        whole = file;
    const std::shared_ptr<const Folder> folder = folderOf(whole.parent_path());
    const bool package = kind == FileKind::Idml;
    std::optional<Twin> chosen;
    for (const std::filesystem::path& sibling : package ? folder->documents : folder->packages) {
        const std::shared_ptr<const KnownIdentity> identity = identityOf(sibling);
        if (!*identity || (*identity)->documentId != own.documentId)
            continue;
        // The kind can be dereferenced because folderOf lists only names that have one.
        const Twin twin{sibling, *kindOfName(sibling.filename().string()), saveOf(**identity, own)};
        if (twin.save == TwinSave::Same)
            return twin;
        // For a file with stem Menu and matches Flyer, Menu, Notes, Flyer is chosen first, Menu
        // replaces it, and Notes cannot replace Menu.
        if (!chosen || (sibling.stem() == whole.stem() && chosen->path.stem() != whole.stem()))
            chosen = twin;
    }
    return chosen;
}

// The function returned holds a pointer to this index, which must outlive it.
TwinLookup TwinIndex::lookup() {
    return [this](const std::filesystem::path& file, FileKind kind, const XmpIdentity& own) {
        return twinOf(file, kind, own);
    };
}

std::shared_ptr<const TwinIndex::Folder> TwinIndex::folderOf(const std::filesystem::path& folder) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto known = folders_.find(folder); known != folders_.end())
            return known->second;
    }
    // Listed outside the lock: two threads may list the same folder, and the first one's is kept.
    auto listing = std::make_shared<Folder>();
    std::error_code error;
    // An error ends the loop without throwing. What was listed so far is still kept, so an
    // unreadable folder is remembered as an empty one.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Hidden files include the "._" companions a Mac leaves on foreign disks.
        std::error_code typeError;
        if (name.empty() || name.front() == '.' || !entry->is_regular_file(typeError))
            continue;
        if (const auto kind = kindOfName(name); kind && isDocumentOrTemplate(*kind))
            listing->documents.push_back(entry->path());
        else if (kind == FileKind::Idml)
            listing->packages.push_back(entry->path());
    }
    // Directory order is unspecified; sorting makes the choice in twinOf repeatable.
    std::sort(listing->documents.begin(), listing->documents.end());
    std::sort(listing->packages.begin(), listing->packages.end());
    const std::lock_guard<std::mutex> lock(mutex_);
    // try_emplace leaves an existing entry alone, so threads that raced here share one listing.
    return folders_.try_emplace(folder, std::move(listing)).first->second;
}

std::shared_ptr<const TwinIndex::KnownIdentity>
TwinIndex::identityOf(const std::filesystem::path& file) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto known = identities_.find(file); known != identities_.end())
            return known->second;
    }
    // Read outside the lock, so a slow file does not hold up other threads. A file without an
    // identity is stored too, as an empty one, and is not read again.
    auto identity = std::make_shared<const KnownIdentity>(readXmpIdentity(file));
    const std::lock_guard<std::mutex> lock(mutex_);
    return identities_.try_emplace(file, std::move(identity)).first->second;
}

std::optional<Twin> findTwin(const std::filesystem::path& file) {
    const auto kind = kindOfName(file.filename().string());
    if (!kind)
        return std::nullopt;
    const auto own = readXmpIdentity(file);
    if (!own)
        return std::nullopt;
    return TwinIndex().twinOf(file, *kind, *own);
}

} // namespace paginox
