#include <paginox/report_file.h>

#include <paginox/opens_in.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace paginox {

namespace {

// The most pixels a preview keeps along each side: 300 ppi over its printed size.
constexpr double pixelsPerPoint = 300.0 / 72.0;
const QSize largestPreview(int(std::lround(previewWidthPoints* pixelsPerPoint)),
                           int(std::lround(previewHeightPoints* pixelsPerPoint)));

bool fitsThePage(QSize size) {
    return size.width() <= largestPreview.width() && size.height() <= largestPreview.height();
}

// libjpeg decodes a half, a quarter or an eighth of a picture's size for less than the whole
// costs: the largest of those that fits is taken; a picture more than eight times too large is
// scaled the rest of the way after.
QSize decodedSize(QSize size) {
    QSize decoded = size;
    for (int denominator : {2, 4, 8}) {
        decoded = QSize((size.width() + denominator - 1) / denominator,
                        (size.height() + denominator - 1) / denominator);
        if (fitsThePage(decoded))
            break;
    }
    return fitsThePage(decoded) ? decoded : size.scaled(largestPreview, Qt::KeepAspectRatio);
}

// The JPEG as the XMP holds it, or scaled down to the report's resolution where it is larger.
QByteArray printedPreview(const PagePreview& preview) {
    QByteArray jpeg = QByteArray::fromBase64(QByteArray::fromStdString(preview.image));
    QBuffer source(&jpeg);
    QImageReader reader(&source, "jpeg");
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    if (fitsThePage(size))
        return jpeg;
    reader.setScaledSize(decodedSize(size));
    const QImage scaled = reader.read();
    if (scaled.isNull())
        return {};
    QByteArray written;
    QBuffer target(&written);
    QImageWriter writer(&target, "jpeg");
    writer.setQuality(85);
    return writer.write(scaled) ? written : QByteArray();
}

// A file's name as the report prints it: a control character (a tab, a line break), which would
// break the report's lines, as U+FFFD.
QString printedName(QString name) {
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return name;
}

} // namespace

ReportFile reportFile(const QString& name, const DocumentFacts& facts,
                      const DocumentDetails* details, const PrintProfile& profile) {
    ReportFile file;
    file.name = printedName(name);
    file.facts = facts;
    file.texts = detailsTexts(facts, details);
    if (details)
        file.preflight = preflightTexts(judge(details->print, profile), details->print);
    if (familyOf(facts.kind) == ReaderFamily::DocumentHeader)
        file.opensIn = paginox::opensIn(facts);
    else if (details)
        file.opensIn = details->opensIn;
    if (details && !details->xmp.previews.empty()) {
        const auto first = std::min_element(
            details->xmp.previews.begin(), details->xmp.previews.end(),
            [](const PagePreview& a, const PagePreview& b) { return a.page < b.page; });
        file.preview = printedPreview(*first);
    }
    return file;
}

ReportFile unreadableReportFile(const QString& name, const QString& reason) {
    ReportFile file;
    file.name = printedName(name);
    file.failure = reason;
    return file;
}

bool hasFindings(const ReportFile& file) {
    const DetailsTexts& texts = file.texts;
    return !file.failure.isEmpty() || texts.fontsMissing > 0 || texts.linksMissing > 0 ||
           file.preflight.errors > 0 || file.preflight.warnings > 0 ||
           !texts.incomplete.isEmpty() ||
           // Books and libraries hold no XMP: nothing is wrong with them for that.
           (!texts.xmpProblem.isEmpty() && file.facts.kind != FileKind::Book &&
            file.facts.kind != FileKind::Library);
}

} // namespace paginox
