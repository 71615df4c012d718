#pragma once

#include <QImage>

namespace paginox {

// Draws a small warning sign into the picture's top left corner, opposite the release's badge:
// the document was cut short.
void drawCutShortMark(QImage& picture);

} // namespace paginox
