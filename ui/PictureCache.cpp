/*
 * Loads pictures from the resources folder by name and keeps each decoded one for the life of the
 * cache. picture picks the file for the screen's density, load reads it once, and showPicture puts
 * it on a label from the one shared cache.
 */
#include <paginox/PictureCache.h>

#include <QImageReader>
#include <QLabel>

namespace paginox {

namespace {

QImage withWhiteTransparent(const QImage& picture) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    // Only pure white, 255 in all three channels, turns transparent; near-white does not.
    result.setAlphaChannel(picture.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor));
    return result;
}

} // namespace

PictureCache::PictureCache(FolderLookup resourcesFolder)
    : resourcesFolder_(std::move(resourcesFolder)) {}

QImage PictureCache::picture(const QString& fileName, qreal devicePixelRatio) {
    const bool whiteTransparent = fileName == zelmontPicture;
    // Any ratio above 1, such as 1.25, tries the larger file first; without one the plain file
    // serves.
    if (devicePixelRatio > 1)
        if (QImage large = load(twiceAsLarge(fileName), whiteTransparent); !large.isNull())
            return large;
    return load(fileName, whiteTransparent);
}

QImage PictureCache::load(const QString& fileName, bool whiteTransparent) {
    // A failed read leaves the slot null, so the next call tries again.
    QImage& slot = slots_[fileName];
    if (!slot.isNull())
        return slot;
    const std::optional<QDir> folder = resourcesFolder_();
    if (!folder)
        return slot;
    // The reader marks a file named "name@2x" with the pixel ratio 2.
    slot = QImageReader(folder->filePath(fileName)).read();
    if (whiteTransparent && !slot.isNull())
        slot = withWhiteTransparent(slot);
    return slot;
}

PictureCache& pictures() {
    static PictureCache cache(resourcesFolder);
    return cache;
}

void showPicture(QLabel* canvas, const QString& fileName) {
    canvas->setPixmap(
        QPixmap::fromImage(pictures().picture(fileName, canvas->devicePixelRatioF())));
}

} // namespace paginox
