#include "release_badge.h"

#include "badge_letters.h"

#include <paginox/release_tiles.h>

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace paginox {

namespace {

constexpr std::string_view productName = "Adobe InDesign ";

// The badge's height, as a share of the picture's longer side; its letters' size, padding,
// rounding and outline as shares of its height.
constexpr qreal badgeHeight = 0.15;
constexpr qreal letterSize = 0.62;
constexpr qreal padding = 0.3;
constexpr qreal rounding = 0.22;
constexpr qreal outline = 0.06;
constexpr qreal margin = 0.18;
constexpr qreal largestShare = 1.0 / 6;

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

QString badgeText(const ResultLabels& labels) {
    std::string_view release = labels.release;
    if (release.substr(0, productName.size()) == productName)
        release.remove_prefix(productName.size());
    // The labels of unknown versions are Japanese sentences, too long for a badge; their
    // picture says "?".
    if (release.empty() || !isAscii(release))
        return QString::fromLatin1(releaseTileOf(labels.picture).shortName);
    return QString::fromLatin1(release.data(), qsizetype(release.size()));
}

void drawReleaseBadge(QImage& picture, const ResultLabels& labels) {
    const qreal longerSide = std::max(picture.width(), picture.height());
    qreal height = std::round(longerSide * badgeHeight);
    // A picture of a few pixels has no room for letters.
    if (height < 1)
        return;
    QPainterPath letters = badgeLetters(badgeText(labels), height * letterSize);
    if (letters.isEmpty())
        return;
    qreal width = letters.boundingRect().width() + 2 * padding * height;

    // A wide, low picture or a long name: the badge shrinks to fit within its share.
    const qreal room = picture.width() - 2 * margin * height;
    const qreal fit = std::min(
        {1.0, std::sqrt(picture.width() * picture.height() * largestShare / (width * height)),
         room / width});
    height *= fit;
    width *= fit;
    letters = QTransform::fromScale(fit, fit).map(letters);

    const qreal gap = margin * height;
    const QRectF badge(picture.width() - gap - width, picture.height() - gap - height, width,
                       height);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A white rim keeps the badge apart from a dark page of the same colour.
    painter.setPen(QPen(Qt::white, std::max(1.0, outline * height)));
    painter.setBrush(QColor(QRgb(releaseTileOf(labels.picture).colour)));
    painter.drawRoundedRect(badge, rounding * height, rounding * height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.translate(badge.center() - letters.boundingRect().center());
    painter.drawPath(letters);
}

} // namespace paginox
