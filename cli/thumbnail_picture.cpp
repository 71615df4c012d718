#include "thumbnail_picture.h"

#include "cut_short_mark.h"
#include "release_badge.h"

#include <paginox/file_reading.h>
#include <paginox/resources_folder.h>
#include <paginox/result_labels.h>
#include <paginox/xmp_details.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QPainter>
#include <QPluginLoader>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

namespace paginox {

namespace {

// Reads with the one image plugin of Qt's that handles the format. Qt's own reader would load
// every installed image plugin, with its libraries, to ask which one reads it.
QImage readWith(const char* plugin, const QByteArray& format, QIODevice& device) {
    QPluginLoader loader(QStringLiteral("imageformats/") + QLatin1String(plugin));
    auto* formats = qobject_cast<QImageIOPlugin*>(loader.instance());
    if (!formats || !device.open(QIODevice::ReadOnly))
        return {};
    const std::unique_ptr<QImageIOHandler> handler(formats->create(&device, format));
    QImage picture;
    if (!handler || !handler->read(&picture))
        return {};
    return picture;
}

// The previews a file's XMP holds: a document's own, or those of the document an IDML package
// or a snippet was written from, which their readers find. Books and libraries hold none.
std::vector<PagePreview> previewsOf(const std::filesystem::path& file, const DocumentFacts& facts) {
    if (familyOf(facts.kind) == ReaderFamily::DocumentHeader)
        return readPagePreviews(file).pages;
    // Neither fonts nor links are looked up: a thumbnail shows none of them.
    MachineLookups lookups;
    lookups.font = [](const FontUse&) { return false; };
    lookups.file = [](const std::filesystem::path&, const std::filesystem::path&) {
        return std::optional<std::filesystem::path>();
    };
    DetailsOutcome outcome = readFileDetails(file, facts, {}, lookups);
    if (auto* details = std::get_if<DocumentDetails>(&outcome))
        return std::move(details->xmp.previews);
    return {};
}

// The picture of the page with the lowest recorded number: a JPEG, as the XMP says previews
// are. Nothing when there is none, or it does not decode as a JPEG.
std::optional<QImage> firstPagePreview(const std::filesystem::path& file,
                                       const DocumentFacts& facts) {
    const std::vector<PagePreview> previews = previewsOf(file, facts);
    const auto order = [](const PagePreview& preview) {
        return preview.page > 0 ? preview.page : INT_MAX;
    };
    const auto first = std::min_element(
        previews.begin(), previews.end(),
        [&](const PagePreview& a, const PagePreview& b) { return order(a) < order(b); });
    if (first == previews.end())
        return std::nullopt;
    // Only the JPEG reader sees the bytes, whatever the XMP claims they are.
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(first->image));
    QBuffer buffer(&bytes);
    const QImage picture = readWith("qjpeg", "jpeg", buffer);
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
    QFile large(folder->filePath(twiceAsLarge(fileName))), own(folder->filePath(fileName));
    const QImage picture = readWith("qtiff", "tiff", large);
    return picture.isNull() ? readWith("qtiff", "tiff", own) : picture;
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
    const std::optional<QImage> preview = firstPagePreview(document, facts);
    QImage picture;
    if (preview) {
        picture = fitted(*preview, size).convertToFormat(QImage::Format_RGB32);
        drawReleaseBadge(picture, labels);
    } else {
        // The release picture itself says the release: a badge would say it twice.
        picture = releasePage(labels, size);
    }
    if (facts.complete == false)
        drawCutShortMark(picture);
    return picture;
}

} // namespace paginox
