/*
 * Builds the shared menu bar and finds its items again by object name. The constructor adds the
 * menus in their order on the bar; a menu's title is registered first, then its items are appended
 * by looking up that title's name. Most items pass their own name to routeMenuCommand when
 * triggered, while Quit goes straight to the application. The lookup functions at the end go
 * through Menu(), so any of them may be the call that creates the bar.
 */
#include "Menu.h"

#include "MenuItem.h"
#include "menu_routing.h"

#include <paginox/menu_items.h>

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

namespace paginox {

namespace {

// A QPointer turns null when the bar is deleted, by whomever, so the next Menu() builds a new one
// instead of returning a dangling pointer.
QPointer<class Menu>& sharedMenu() {
    static QPointer<class Menu> menu;
    return menu;
}

// An item whose command goes to the routing, by the item's name.
MenuItem* commandItem(const QString& name, bool autoEnable, const QString& text,
                      const QString& shortcut, QAction::MenuRole role, QObject* parent) {
    // The name serves twice, as the object name for lookups and as the routed command, so renaming
    // an item means changing its handlers and lookups too. The item is also the connection's
    // context, which ends the connection with it.
    auto* item = new MenuItem(name, autoEnable, text, QKeySequence(shortcut), role, parent);
    QObject::connect(item, &QAction::triggered, item, [name] { routeMenuCommand(name); });
    return item;
}

} // namespace

QList<QKeySequence> preferencesShortcuts() {
    const QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Preferences);
    // Some desktops have no key of their own for it.
    return platform.isEmpty() ? QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+,"))}
                              : platform;
}

Menu::Menu() {
    Untitled1();
    Untitled2();
    addViewMenu();
}

void Menu::Untitled1() {
    // The first string is the key that appendToMenu searches for, the second the title on the bar;
    // the key is not shown.
    addMenuTitle(QStringLiteral("UntitledMenu2"), QStringLiteral("File"));
    appendToMenu(QStringLiteral("UntitledMenu2"),
                 commandItem(QStringLiteral("hiraku"), false,
                             QCoreApplication::translate("paginox::Menu", "開く"),
                             QStringLiteral("Ctrl+O"), QAction::NoRole, this));
    appendToMenu(QStringLiteral("UntitledMenu2"),
                 commandItem(QStringLiteral("openFolder"), false,
                             QCoreApplication::translate("paginox::Menu", "フォルダを開く…"),
                             QStringLiteral("Ctrl+Shift+O"), QAction::NoRole, this));
    appendToMenu(QStringLiteral("UntitledMenu2"),
                 commandItem(QStringLiteral("showDetails"), false,
                             QCoreApplication::translate("paginox::Menu", "詳細を見る…"),
                             QStringLiteral("Ctrl+I"), QAction::NoRole, this));
    appendToMenu(QStringLiteral("UntitledMenu2"),
                 commandItem(QStringLiteral("exportRows"), false,
                             QCoreApplication::translate("paginox::Menu", "書き出す…"),
                             QStringLiteral("Ctrl+E"), QAction::NoRole, this));
    appendToMenu(QStringLiteral("UntitledMenu2"),
                 commandItem(QStringLiteral("saveReport"), false,
                             QCoreApplication::translate("paginox::Menu", "レポートを保存…"),
                             QStringLiteral("Ctrl+Shift+S"), QAction::NoRole, this));
    MenuItem* close = commandItem(QStringLiteral("FileClose"), false,
                                  QCoreApplication::translate("paginox::Menu", "閉じる"), QString(),
                                  QAction::NoRole, this);
    // The platform may have several keys for Close. The constructor takes a single one, so the
    // item is made with none and gets the whole list here.
    close->setShortcuts(QKeySequence::Close);
    // Reaches the windows without a menu bar of their own too, such as the update notice.
    close->setShortcutContext(Qt::ApplicationShortcut);
    appendToMenu(QStringLiteral("UntitledMenu2"), close);
    // Built without commandItem, since quitting does not pass through the routing. The quit role
    // lets macOS move the item to the application menu.
    auto* quit = new MenuItem(QStringLiteral("FileQuit"), true, QStringLiteral("Quit"),
                              QKeySequence(QStringLiteral("Ctrl+Q")), QAction::QuitRole, this);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
    appendToMenu(QStringLiteral("UntitledMenu2"), quit);
}

void Menu::Untitled2() {
    addMenuTitle(QStringLiteral("UntitledMenu0"), QStringLiteral("Edit"));
    appendToMenu(QStringLiteral("UntitledMenu0"),
                 commandItem(QStringLiteral("clcopy"), false, QStringLiteral("Copy"),
                             QStringLiteral("Ctrl+C"), QAction::NoRole, this));
    appendToMenu(QStringLiteral("UntitledMenu0"),
                 commandItem(QStringLiteral("upchk"), false, QStringLiteral("Update Check"),
                             QStringLiteral("Ctrl+R"), QAction::NoRole, this));
    // Built directly because a separator has no command to route.
    auto* separator = new MenuItem(QStringLiteral("UntitledMenu1"), false, QString(),
                                   QKeySequence(), QAction::NoRole, this);
    separator->setSeparator(true);
    appendToMenu(QStringLiteral("UntitledMenu0"), separator);
    appendToMenu(QStringLiteral("UntitledMenu0"),
                 commandItem(QStringLiteral("kono"), true, QStringLiteral("Paginox"),
                             QStringLiteral("Ctrl+K"), QAction::AboutRole, this));
    MenuItem* preferences = commandItem(QStringLiteral("preferences"), true,
                                        QCoreApplication::translate("paginox::Menu", "環境設定…"),
                                        QString(), QAction::PreferencesRole, this);
    // Replaces the empty shortcut given above with the whole list, which is never empty thanks to
    // the fallback.
    preferences->setShortcuts(preferencesShortcuts());
    appendToMenu(QStringLiteral("UntitledMenu0"), preferences);
}

void Menu::addViewMenu() {
    addMenuTitle(QStringLiteral("viewMenu"), QStringLiteral("View"));
    MenuItem* pane = commandItem(QStringLiteral("detailsPane"), false,
                                 QCoreApplication::translate("paginox::Menu", "詳細パネル"),
                                 QStringLiteral("Ctrl+Shift+I"), QAction::NoRole, this);
    // Qt flips the check mark before it emits triggered, so a handler that reads it sees the new
    // state.
    pane->setCheckable(true);
    appendToMenu(QStringLiteral("viewMenu"), pane);
}

void Menu::addMenuTitle(const QString& name, const QString& text) {
    auto* menu = new QMenu(text, this);
    // The name goes on the menu's action, not on the menu, because findMenuItem yields actions.
    menu->menuAction()->setObjectName(name);
    // Availability is worked out afresh whenever a menu opens.
    connect(menu, &QMenu::aboutToShow, menu, &updateMenuItems);
    addMenu(menu);
}

void Menu::appendToMenu(const QString& menuName, QAction* item) {
    // addMenuTitle must have run for menuName: the found action is used directly to reach its
    // menu.
    findMenuItem(this, menuName)->menu<QMenu*>()->addAction(item);
}

// The function shares its name with the class and hides it, hence the word class wherever the type
// is meant.
class Menu* Menu() {
    QPointer<class Menu>& menu = sharedMenu();
    if (!menu)
        menu = new class Menu;
    return menu;
}

// Deleting null does nothing, so a second call is harmless. Pointers got from the lookups below
// end with the bar.
void releaseMenu() {
    delete sharedMenu();
}

// Looked up at each call, not cached, so the result belongs to the bar that exists now.
QAction* hiraku() {
    return findMenuItem(Menu(), QStringLiteral("hiraku"));
}

QAction* openFolder() {
    return findMenuItem(Menu(), QStringLiteral("openFolder"));
}

QAction* kono() {
    return findMenuItem(Menu(), QStringLiteral("kono"));
}

QAction* upchk() {
    return findMenuItem(Menu(), QStringLiteral("upchk"));
}

// Window2 adds this same action to itself, so that the Close keys work while it is modal.
QAction* closeItem() {
    return findMenuItem(Menu(), QStringLiteral("FileClose"));
}

QAction* detailsItem() {
    return findMenuItem(Menu(), QStringLiteral("showDetails"));
}

QAction* detailsPaneItem() {
    return findMenuItem(Menu(), QStringLiteral("detailsPane"));
}

} // namespace paginox
