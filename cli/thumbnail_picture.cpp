#include "thumbnail_picture.h"

#include "release_badge.h"

#include <paginox/resources_folder.h>
#include <paginox/result_labels.h>
#include <paginox/xmp_details.h>

#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace paginox {

namespace {

// The picture of the page with the lowest recorded number: a JPEG, as the XMP says previews
// are. Nothing when there is none, or it does not decode as a JPEG.
std::optional<QImage> firstPagePreview(const std::filesystem::path& document) {
    const PagePreviews previews = readPagePreviews(document);
    const auto order = [](const PagePreview& preview) {
        return preview.page > 0 ? preview.page : INT_MAX;
    };
    const auto first = std::min_element(
        previews.pages.begin(), previews.pages.end(),
        [&](const PagePreview& a, const PagePreview& b) { return order(a) < order(b); });
    if (first == previews.pages.end())
        return std::nullopt;
    // Only the JPEG reader sees the bytes, whatever the XMP claims they are.
    QImage picture =
        QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(first->image)), "JPEG");
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

QImage fitted(const QImage& picture, int size) {
    if (std::max(picture.width(), picture.height()) <= size)
        return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The release picture at twice its size, which is sharper where it is drawn larger, else at
// its own.
QImage releasePicture(const QString& fileName) {
    const std::optional<QDir> folder = resourcesFolder();
    if (!folder)
        return {};
    const QImage large = QImageReader(folder->filePath(twiceAsLarge(fileName))).read();
    return large.isNull() ? QImageReader(folder->filePath(fileName)).read() : large;
}

// A white page of A4's proportions, size pixels high, with the release picture in its middle.
QImage releasePage(const ResultLabels& labels, int size) {
    const int width = std::max(1, int(std::lround(size / std::sqrt(2.0))));
    QImage page(width, size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal edge = std::max(1.0, size / 128.0);
    painter.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), edge));
    painter.drawRect(QRectF(page.rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2));
    const int drawn = int(std::lround(width * 0.6));
    const QImage picture = releasePicture(QString::fromStdString(labels.picture));
    if (!picture.isNull())
        painter.drawImage(QRectF((width - drawn) / 2.0, (size - drawn) / 2.0, drawn, drawn),
                          picture);
    return page;
}

} // namespace

QImage thumbnailPicture(const std::filesystem::path& document, const DocumentFacts& facts,
                        int size) {
    const ResultLabels labels = labelsFor(facts);
    const std::optional<QImage> preview = firstPagePreview(document);
    QImage picture = preview ? fitted(*preview, size).convertToFormat(QImage::Format_RGB32)
                             : releasePage(labels, size);
    drawReleaseBadge(picture, labels);
    return picture;
}

} // namespace paginox
