/*
 * Paints a text too wide for the label in a smaller font, found anew at each paint. The label's
 * own font stays as set, so its size hints do not follow the shrinking.
 */
#include <paginox/FittedLabel.h>

#include <QPainter>
#include <QStyle>

namespace paginox {

namespace {

constexpr int smallestPixelSize = 8;

} // namespace

QFont FittedLabel::shownFont() const {
    QFont shown = font();
    const int room = contentsRect().width();
    while (QFontMetrics(shown).horizontalAdvance(text()) > room) {
        // A font set in points reports a pixel size of -1, so the resolved size is the starting
        // point.
        const int size = shown.pixelSize() > 0 ? shown.pixelSize() : QFontInfo(shown).pixelSize();
        if (size <= smallestPixelSize)
            break;
        shown.setPixelSize(size - 1);
    }
    return shown;
}

void FittedLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = shownFont();
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          text(), foregroundRole());
}

} // namespace paginox
