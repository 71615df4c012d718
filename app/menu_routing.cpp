/*
 * Routes a chosen menu item to its handler and keeps the items' availability in step with the
 * active window. Both paths consult the active window before the application.
 */
#include "menu_routing.h"

#include "Class1.h"
#include "Menu.h"
#include "MenuItem.h"

#include <paginox/menu_items.h>

#include <QWidget>

namespace paginox {

bool routeMenuCommand(const QString& itemName) {
    if (const MenuHandler handler = boundMenuHandler(QApplication::activeWindow(), itemName))
        return handler();
    if (const MenuHandler handler = boundMenuHandler(App(), itemName))
        return handler();
    return false;
}

void updateMenuItems() {
    // This reset must come first, or it would overwrite what the enable handlers below decide.
    for (MenuItem* item : Menu()->findChildren<MenuItem*>())
        item->setEnabled(item->autoEnable());
    if (const EnableHandler enable = boundEnableHandler(QApplication::activeWindow()))
        enable();
    App()->Event_EnableMenuItems();
}

bool FrontmostWindowWatcher::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // Qt passes activation events on to child widgets as well; testing for a window avoids one
    // update per child.
    if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        updateMenuItems();
    return false;
}

} // namespace paginox
