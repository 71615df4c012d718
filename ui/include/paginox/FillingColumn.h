#pragma once

#include <QObject>

class QAbstractItemView;
class QHeaderView;

namespace paginox {

// Keeps one column of a view as wide as its content needs and, where the view is wider than
// its columns, as wide as the width the other columns leave, so that the columns fill the view
// without cutting that column short; where they are wider than the view, it scrolls sideways.
// Belongs to the view.
class FillingColumn final : public QObject {
    Q_OBJECT
public:
    FillingColumn(QAbstractItemView* view, QHeaderView* titles);

    // Makes column the filling one, needing the given width, and fills the view with it.
    void fill(int column, int needed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();

    QWidget* const viewport_;
    QHeaderView* const titles_;
    int column_ = -1;
    int needed_ = 0;
};

} // namespace paginox
