#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPalette;

namespace paginox {

// The windows' design font: "Osaka" where it is installed, elsewhere Qt's fallback for the
// text's script. Sizes are in pixels, so that texts fit the fixed pixel layouts on any screen.
QFont designFont(int pixelSize);

// A link's colour while the pointer is over it. Otherwise texts take the theme's colours: the
// window text colour for labels, the link colour for links.
inline const QColor linkRed(255, 0, 0);

// The colour of a text that warns (a missing font, a document cut short): red, as light or dark
// as the palette's own text, so that it stays readable on the palette's base in light and dark
// themes alike.
QColor warningTextColour(const QPalette& palette);

// A label named name whose text wraps and can be selected, for texts read from a document.
QLabel* textLabel(const QString& name);

// Shows the label's text in warningTextColour, or in its parent's colours when warn is false.
void showAsWarning(QLabel* label, bool warn);

// The colours of a window that keeps a white background of its own whatever the theme: black
// text and blue links on white, the rest from base.
QPalette whitePagePalette(QPalette base);

// Makes label a single-line, unselectable control named controlName at a fixed place in its
// parent.
void designLabel(QLabel* label, const QString& controlName, const QRect& geometry,
                 const QFont& font, Qt::Alignment alignment);

} // namespace paginox
