/*
 * Sorts keys in two stages: event() answers the ShortcutOverride query that Qt sends before a
 * shortcut fires, and keyPressEvent() then receives the keys the box claimed there.
 */
#include "FilterBox.h"

#include <QAction>
#include <QKeyEvent>

#include <algorithm>

namespace paginox {

FilterBox::FilterBox(QWidget* parent) : QLineEdit(parent) {
    setClearButtonEnabled(true);
}

void FilterBox::passShortcutsOf(QAction* item) {
    passed_ += item;
}

bool FilterBox::isPassedShortcut(const QKeyEvent* event) const {
    const QKeySequence pressed(event->keyCombination());
    return std::any_of(passed_.begin(), passed_.end(), [&](const QAction* item) {
        // All of an item's shortcuts count, not just its first; a null entry matches nothing.
        return item && item->shortcuts().contains(pressed);
    });
}

bool FilterBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape is this box's own, before any Escape shortcut of the window.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            key->accept();
            return true;
        }
        if (isPassedShortcut(key)) {
            // Ignored but reported as handled: QLineEdit never sees the query, so it cannot claim
            // a key such as Ctrl+C.
            key->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FilterBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        clear();
        emit left();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace paginox
