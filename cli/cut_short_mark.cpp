#include "cut_short_mark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace paginox {

namespace {

// The sign's height as a share of the picture's longer side; its margin, outline and the
// exclamation mark's parts as shares of its height.
constexpr qreal markHeight = 0.14;
constexpr qreal margin = 0.18;
constexpr qreal outline = 0.07;
constexpr qreal strokeWidth = 0.12;

const QColor signColour(0xf2, 0xa9, 0x00);
const QColor exclamationColour(0x20, 0x20, 0x20);

} // namespace

void drawCutShortMark(QImage& picture) {
    const qreal height = std::round(std::max(picture.width(), picture.height()) * markHeight);
    // A picture of a few pixels has no room for a sign.
    if (height < 4)
        return;
    const qreal gap = margin * height;
    const qreal width = height * 2 / std::sqrt(3.0);
    const QPointF top(gap + width / 2, gap);
    QPainterPath triangle;
    triangle.moveTo(top);
    triangle.lineTo(gap + width, gap + height);
    triangle.lineTo(gap, gap + height);
    triangle.closeSubpath();

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A white rim keeps the sign apart from a page of its own colour.
    painter.setPen(QPen(Qt::white, std::max(1.0, outline * height), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(signColour);
    painter.drawPath(triangle);

    // The exclamation mark: a bar and a dot, drawn as shapes so that no font is looked up.
    const qreal stroke = std::max(1.0, strokeWidth * height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(exclamationColour);
    painter.drawRoundedRect(
        QRectF(top.x() - stroke / 2, gap + height * 0.34, stroke, height * 0.36), stroke / 2,
        stroke / 2);
    painter.drawEllipse(QPointF(top.x(), gap + height * 0.82), stroke * 0.6, stroke * 0.6);
}

} // namespace paginox
