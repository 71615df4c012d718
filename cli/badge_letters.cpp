/*
 * Reads a stored map from each character to its advance width and outline, sets the letters side
 * by side on the baseline in the map's own units, then scales the whole to the wanted size.
 */
#include "badge_letters.h"

#include <paginox/release_tiles.h>
#include <paginox/resources_folder.h>

#include <QDataStream>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QTransform>

#include <optional>

namespace paginox {

QPainterPath badgeLetters(const QString& text, qreal pixelSize) {
    const std::optional<QDir> folder = resourcesFolder();
    if (!folder)
        return {};
    QFile file(folder->filePath(QString::fromLatin1(badgeLettersFile)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    // The format of streamed Qt types depends on this version, so reader and writer of the file
    // must agree on it.
    in.setVersion(QDataStream::Qt_6_0);
    QMap<QChar, QPair<qreal, QPainterPath>> letters;
    in >> letters;
    if (in.status() != QDataStream::Ok)
        return {};

    QPainterPath outline;
    qreal pen = 0;
    for (const QChar letter : text) {
        const auto found = letters.constFind(letter);
        // A character without an outline does not move the pen, so it leaves no gap.
        if (found == letters.constEnd())
            continue;
        outline.addPath(found->second.translated(pen, 0));
        pen += found->first;
    }
    const qreal scale = pixelSize / badgeLettersEm;
    return QTransform::fromScale(scale, scale).map(outline);
}

} // namespace paginox
