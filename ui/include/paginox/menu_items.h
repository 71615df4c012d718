#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QObject;

namespace paginox {

// A command handler: takes nothing and reports whether it handled the command.
using MenuHandler = std::function<bool()>;
// Enables the items its owner is responsible for, at every menu update.
using EnableHandler = std::function<void()>;

// Binds handler to the menu item named itemName for owner (a window or the application).
// The binding lives as long as owner does; binding the same name again replaces it.
void bindMenuHandler(QObject* owner, const QString& itemName, MenuHandler handler);
void bindEnableHandler(QObject* owner, EnableHandler handler);

// What owner bound, or an empty function. A null owner has bound nothing.
MenuHandler boundMenuHandler(const QObject* owner, const QString& itemName);
EnableHandler boundEnableHandler(const QObject* owner);

// The item of that name anywhere in the menu bar, the items inside its menus included.
QAction* findMenuItem(const QMenuBar* menuBar, const QString& itemName);

// A new menu bar for one window, showing the shared menus of applicationMenuBar: the items are
// the same action objects, so enabling an item enables it in every window.
QMenuBar* menuBarSharing(const QMenuBar* applicationMenuBar);

} // namespace paginox
