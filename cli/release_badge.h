#pragma once

#include <paginox/result_labels.h>

#include <QImage>
#include <QString>

namespace paginox {

// What the badge says: the release without the maker's and product's name ("CS6", "CC 2018",
// "2024", "Ver.22"), or "?" where the release is not known.
QString badgeText(const ResultLabels& labels);

// Draws the release's badge into the picture's bottom right corner: its short name in white on
// the colour of its release picture, large enough to read in a 128-pixel thumbnail, and
// covering no more than a sixth of the picture.
void drawReleaseBadge(QImage& picture, const ResultLabels& labels);

} // namespace paginox
