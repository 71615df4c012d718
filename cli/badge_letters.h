#pragma once

#include <QPainterPath>
#include <QString>

namespace paginox {

// The outline of text set in the release pictures' bold font, pixelSize pixels to the em,
// starting at x = 0 on the baseline y = 0. Drawn from the letters the build outlined into the
// resources folder, so no font is looked up. Empty when those cannot be read; characters they
// do not hold are left out.
QPainterPath badgeLetters(const QString& text, qreal pixelSize);

} // namespace paginox
