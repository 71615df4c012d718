#pragma once

#include <paginox/xmp_details.h>

#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;
class QTabBar;

namespace paginox {

// A document's page previews, the first page's at first, at the size the document stores them;
// a row of page tabs below chooses among two or more. Without a preview that can be shown, the
// release picture stands in. Previews larger than largestShown scroll, or shrink to fit when
// the view is told to.
class PagePreviewView final : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Scroll, Shrink };
    PagePreviewView(int largestShown, Fit fit, QWidget* parent = nullptr);

    // Shows the previews, else releasePicture (a picture of the shared cache).
    void showPreviews(const std::vector<PagePreview>& previews, const QString& releasePicture);
    void clear();

    QLabel* picture() const { return picture_; }
    QTabBar* pages() const { return pages_; }
    // The page shown, counted from 0; -1 when the release picture stands in.
    int shownPage() const;

private:
    void showPage(int index);
    void showReleasePicture();

    const int largestShown_;
    const Fit fit_;
    std::vector<PagePreview> previews_;
    QString releasePicture_;
    QLabel* picture_;
    QScrollArea* area_;
    QTabBar* pages_;
};

} // namespace paginox
