#include <paginox/FillingColumn.h>

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace paginox {

FillingColumn::FillingColumn(QAbstractItemView* view, QHeaderView* titles)
    : QObject(view), viewport_(view->viewport()), titles_(titles) {
    // A stretched column would shrink below its content once the others fill the width.
    titles_->setStretchLastSection(false);
    viewport_->installEventFilter(this);
}

void FillingColumn::fill(int column, int needed) {
    column_ = column;
    needed_ = needed;
    fill();
}

void FillingColumn::fill() {
    if (column_ < 0 || column_ >= titles_->count())
        return;
    const int others = titles_->length() - titles_->sectionSize(column_);
    titles_->resizeSection(column_, std::max(needed_, viewport_->width() - others));
}

bool FillingColumn::eventFilter(QObject* watched, QEvent* event) {
    // The viewport is kept apart from the view: its events may come while the view is destroyed.
    if (watched == viewport_ && event->type() == QEvent::Resize)
        fill();
    return false;
}

} // namespace paginox
