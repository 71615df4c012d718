/*
 * Takes Ctrl off four navigation keys before Qt picks the selection command, so that the row they
 * reach is selected.
 */
#include "BatchTableView.h"

#include <QKeyEvent>

namespace paginox {

QItemSelectionModel::SelectionFlags BatchTableView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
    // Without an event, or with one that is not a key press, the pointer stays null and the base
    // class decides.
    const auto* key =
        event && event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
    if (!key || !key->modifiers().testFlag(Qt::ControlModifier))
        return QTableView::selectionCommand(index, event);
    switch (key->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Only Ctrl is masked out; Shift stays, so Ctrl+Shift+End still extends the selection.
        const QKeyEvent withoutControl(QEvent::KeyPress, key->key(),
                                       key->modifiers() & ~Qt::ControlModifier, key->text());
        return QTableView::selectionCommand(index, &withoutControl);
    }
    default:
        return QTableView::selectionCommand(index, event);
    }
}

} // namespace paginox
