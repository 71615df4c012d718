/*
 * Passes text and parent to QAction, then sets name, shortcut and role, which its constructor does
 * not take.
 */
#include "MenuItem.h"

namespace paginox {

MenuItem::MenuItem(const QString& name, bool autoEnable, const QString& text,
                   const QKeySequence& shortcut, MenuRole role, QObject* parent)
    : QAction(text, parent), autoEnable_(autoEnable) {
    setObjectName(name);
    setShortcut(shortcut);
    setMenuRole(role);
}

} // namespace paginox
