#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace paginox {

// The maker's logo; drawn with its white pixels transparent.
inline const QString zelmontPicture = QStringLiteral("zelmont.tif");

// Pictures by file name, each read from the resources folder at its first successful load and
// then kept. A failed load leaves the slot empty, so the next request tries the file again.
class PictureCache {
public:
    using FolderLookup = std::function<std::optional<QDir>()>;
    explicit PictureCache(FolderLookup resourcesFolder);

    // The picture, or a null image when it cannot be loaded.
    QImage picture(const QString& fileName);

private:
    FolderLookup resourcesFolder_;
    std::map<QString, QImage> slots_;
};

// The program's resources folder: the bundle's Contents/Resources on macOS; elsewhere a
// "resources" folder beside the executable, or else the one in the installed data folder.
std::optional<QDir> resourcesFolder();

// The one cache every window of the program shares.
PictureCache& pictures();

} // namespace paginox
