/*
 * Gives one column of an item view the width the others leave over, or more where its content
 * needs it. Both setters store their figures and refit at once; a resize of the viewport, seen
 * through an event filter, refits too.
 */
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

void FillingColumn::keepInSight(int lastColumn, int least, int fewest) {
    lastInSight_ = lastColumn;
    least_ = least;
    fewest_ = fewest;
    fill();
}

int FillingColumn::widthInSight() const {
    const int last = titles_->visualIndex(lastInSight_);
    int width = 0;
    for (int shown = 0; shown <= last; ++shown) {
        const int column = titles_->logicalIndex(shown);
        if (column != column_ && !titles_->isSectionHidden(column))
            width += titles_->sectionSize(column);
    }
    return width;
}

void FillingColumn::fill() {
    if (column_ < 0 || column_ >= titles_->count())
        return;
    const int others = titles_->length() - titles_->sectionSize(column_);
    const int room = viewport_->width() - others;
    int width = std::max(needed_, room);
    if (room < needed_ && lastInSight_ >= 0 && lastInSight_ < titles_->count()) {
        const int inSight = viewport_->width() - widthInSight();
        // With a viewport of 500, other columns taking 400 and a need of 300, the room is 100. If
        // the columns to keep in sight take 250, the width becomes 250; if they take 450, the 50
        // left fall below a fewest_ of 120 and least_ is used instead.
        width = std::max(room, std::min(needed_, inSight >= fewest_ ? inSight : least_));
    }
    titles_->resizeSection(column_, width);
}

bool FillingColumn::eventFilter(QObject* watched, QEvent* event) {
    // The viewport is kept apart from the view: its events may come while the view is destroyed.
    if (watched == viewport_ && event->type() == QEvent::Resize)
        fill();
    // False lets the viewport handle the event itself as well.
    return false;
}

} // namespace paginox
