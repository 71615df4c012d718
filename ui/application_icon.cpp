/*
 * Gathers the matching PNG files of the resources folder into one icon, which stays empty when
 * there is no folder.
 */
#include <paginox/PictureCache.h>
#include <paginox/application_icon.h>

namespace paginox {

QIcon applicationIcon() {
    QIcon icon;
    const std::optional<QDir> folder = resourcesFolder();
    if (!folder)
        return icon;
    for (const QString& file :
         folder->entryList({QStringLiteral("paginox-desk-*.png")}, QDir::Files))
        icon.addFile(folder->filePath(file));
    return icon;
}

} // namespace paginox
