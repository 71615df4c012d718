/*
 * Looks for the resources folder at paths taken from the executable's own folder, and derives the
 * file name of a double-size picture.
 */
#include <paginox/resources_folder.h>

#include <build_settings.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace paginox {

std::optional<QDir> resourcesFolder() {
    const QDir executableFolder(QCoreApplication::applicationDirPath());
#ifdef Q_OS_MACOS
    const QStringList candidates{QStringLiteral("../Resources")};
#else
    const QStringList candidates{QStringLiteral("resources"),
                                 QString::fromUtf8(settings::installedResourcesFolder)};
#endif
    for (const QString& candidate : candidates) {
        // filePath leaves an absolute candidate as it is, so the installed folder may be given
        // either way.
        const QDir folder(executableFolder.filePath(candidate));
        if (folder.exists())
            return folder;
    }
    return std::nullopt;
}

QString twiceAsLarge(const QString& pictureFileName) {
    const QFileInfo name(pictureFileName);
    return name.completeBaseName() + QStringLiteral("@2x.") + name.suffix();
}

} // namespace paginox
