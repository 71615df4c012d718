#include <paginox/PictureCache.h>

#include <build_settings.h>

#include <QCoreApplication>
#include <QImageReader>

namespace paginox {

namespace {

QImage withWhiteTransparent(const QImage& picture) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    result.setAlphaChannel(picture.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor));
    return result;
}

} // namespace

PictureCache::PictureCache(FolderLookup resourcesFolder)
    : resourcesFolder_(std::move(resourcesFolder)) {}

QImage PictureCache::picture(const QString& fileName) {
    QImage& slot = slots_[fileName];
    if (!slot.isNull())
        return slot;
    const std::optional<QDir> folder = resourcesFolder_();
    if (!folder)
        return slot;
    slot = QImageReader(folder->filePath(fileName)).read();
    if (fileName == zelmontPicture && !slot.isNull())
        slot = withWhiteTransparent(slot);
    return slot;
}

std::optional<QDir> resourcesFolder() {
    const QDir executableFolder(QCoreApplication::applicationDirPath());
#ifdef Q_OS_MACOS
    const QStringList candidates{QStringLiteral("../Resources")};
#else
    const QStringList candidates{QStringLiteral("resources"),
                                 QString::fromUtf8(settings::installedResourcesFolder)};
#endif
    for (const QString& candidate : candidates) {
        const QDir folder(executableFolder.filePath(candidate));
        if (folder.exists())
            return folder;
    }
    return std::nullopt;
}

PictureCache& pictures() {
    static PictureCache cache(resourcesFolder);
    return cache;
}

} // namespace paginox
