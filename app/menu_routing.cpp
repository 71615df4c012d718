#include "menu_routing.h"

#include "Class1.h"
#include "Menu.h"
#include "MenuItem.h"

#include <paginox/menu_items.h>

namespace paginox {

bool routeMenuCommand(const QString& itemName) {
    if (const MenuHandler handler = boundMenuHandler(QApplication::activeWindow(), itemName))
        return handler();
    if (const MenuHandler handler = boundMenuHandler(App(), itemName))
        return handler();
    return false;
}

void updateMenuItems() {
    for (MenuItem* item : Menu()->findChildren<MenuItem*>())
        item->setEnabled(item->autoEnable());
    if (const EnableHandler enable = boundEnableHandler(QApplication::activeWindow()))
        enable();
    App()->Event_EnableMenuItems();
}

} // namespace paginox
