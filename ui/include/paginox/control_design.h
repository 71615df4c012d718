#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace paginox {

// The windows' design font: "Osaka" where it is installed, elsewhere Qt's fallback for the
// text's script. Sizes are in pixels, so that texts fit the fixed pixel layouts on any screen.
QFont designFont(int pixelSize);

// Text colours of the designs.
inline const QColor black(0, 0, 0);
inline const QColor linkBlue(0, 0, 255);
inline const QColor linkRed(255, 0, 0);

void setTextColour(QWidget* control, const QColor& colour);

// Makes label a single-line, unselectable control named controlName at a fixed place in its
// parent.
void designLabel(QLabel* label, const QString& controlName, const QRect& geometry,
                 const QFont& font, Qt::Alignment alignment, const QColor& colour);

} // namespace paginox
