#pragma once

#include <paginox/xmp_details.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <vector>

class QLabel;
class QPalette;
class QTabBar;

namespace paginox {

// The colour of the thin edge around a page preview, made from the palette's text and window
// colours.
QColor pageEdgeColour(const QPalette& palette);

// A document's page previews, the first page's at first, at the size the document stores them
// up to largestShown pixels a side (larger ones shrink to fit, so that the whole page shows); a
// row of page tabs below chooses among two or more. A page has a thin edge, so that a blank one
// still shows. Without a preview that can be shown, the release picture stands in. Fitted into
// a height, the page shrinks further so that it and its tabs show whole.
class PagePreviewView final : public QWidget {
    Q_OBJECT
public:
    explicit PagePreviewView(int largestShown, QWidget* parent = nullptr);

    // Shows the previews, else releasePicture (a picture of the shared cache).
    void showPreviews(const std::vector<PagePreview>& previews, const QString& releasePicture);
    void clear();
    // Shows the page no taller than leaves room for the page tabs within height.
    void fitInto(int height);
    // The height it takes with its tallest page at full size, the page tabs included.
    int fullHeight() const;

    QLabel* picture() const { return picture_; }
    QTabBar* pages() const { return pages_; }
    // The page shown, counted from 0; -1 when the release picture stands in.
    int shownPage() const;

private:
    void showPage(int index);
    void showReleasePicture();
    // The largest side of the picture shown, within largestShown_ and the height fitted into.
    int largestSide() const;

    const int largestShown_;
    int height_ = QWIDGETSIZE_MAX;
    // The page shown, decoded once, and its index.
    QImage page_;
    int shownIndex_ = -1;
    std::vector<PagePreview> previews_;
    QString releasePicture_;
    QLabel* picture_;
    QTabBar* pages_;
};

} // namespace paginox
