#pragma once

#include <QPainterPath>
#include <QString>

namespace paginox {

// The outline of text set in the bold sans-serif font the pictures use (or the one the system
// puts in its place), pixelSize pixels to the em, starting at x = 0 on the baseline y = 0.
// Drawn from the font file itself, so no GUI application is needed. Empty when no font is
// found.
QPainterPath boldTextOutline(const QString& text, qreal pixelSize);

} // namespace paginox
