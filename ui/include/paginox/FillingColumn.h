#pragma once

#include <QObject>

class QAbstractItemView;
class QHeaderView;

namespace paginox {

// Keeps one column of a view as wide as its content needs and, where the view is wider than
// its columns, as wide as the width the other columns leave, so that the columns fill the view
// without cutting that column short; where they are wider than the view, it scrolls sideways.
// Columns may be kept in sight instead: then the filling column gives up width first, down to
// a least width, before they go past the view's edge. Belongs to the view.
class FillingColumn final : public QObject {
    Q_OBJECT
public:
    FillingColumn(QAbstractItemView* view, QHeaderView* titles);

    // Makes column the filling one, needing the given width, and fills the view with it.
    void fill(int column, int needed);
    // Keeps the columns up to lastColumn (in the titles' order) in sight: the filling column
    // is cut to what they leave it, down to fewest. Where even that would not bring them in
    // sight, it keeps least (wider) and the view scrolls sideways.
    void keepInSight(int lastColumn, int least, int fewest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    // The width of the shown columns up to lastInSight_, the filling column left out.
    int widthInSight() const;

    QWidget* const viewport_;
    QHeaderView* const titles_;
    int column_ = -1;
    int needed_ = 0;
    int lastInSight_ = -1;
    int least_ = 0;
    int fewest_ = 0;
};

} // namespace paginox
