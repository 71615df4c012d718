#pragma once

#include <paginox/resources_folder.h>

#include <QDir>
#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QLabel;

namespace paginox {

// The maker's logo; drawn with its white pixels transparent.
inline const QString zelmontPicture = QStringLiteral("zelmont.tif");

// Pictures by file name, each read from the resources folder at its first successful load and
// then kept. A failed load leaves the slot empty, so the next request tries the file again.
class PictureCache {
public:
    using FolderLookup = std::function<std::optional<QDir>()>;
    explicit PictureCache(FolderLookup resourcesFolder);

    // The picture for a screen of the given device pixel ratio, or a null image when it cannot
    // be loaded. Above ratio 1 this is the twice-as-large variant "name@2x.tif" when it loads
    // (as Qt picks high-DPI variants), marked with its ratio so that it covers the same area.
    QImage picture(const QString& fileName, qreal devicePixelRatio = 1);

private:
    QImage load(const QString& fileName, bool whiteTransparent);

    FolderLookup resourcesFolder_;
    std::map<QString, QImage> slots_;
};

// The one cache every window of the program shares.
PictureCache& pictures();

// Makes the shared cache's picture the canvas's backdrop, sharp at the canvas's pixel ratio.
void showPicture(QLabel* canvas, const QString& fileName);

} // namespace paginox
