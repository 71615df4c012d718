/*
 * Ties handlers to menu items by object name and finds those items again in a menu bar. The
 * bindings live in a MenuBindings child of the owner, created by the first bind call and reused by
 * later ones. The lookups never create it: without one, they return an empty handler.
 */
#include <paginox/menu_items.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace paginox {

namespace {

// Holds the bindings of one owner as its child, so that they go away with it.
class MenuBindings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::map<QString, MenuHandler> handlers;
    EnableHandler enableHandler;
};

// Searches direct children only, so bindings kept by an object deeper in the owner's tree are not
// mistaken for its own.
MenuBindings* bindingsOf(const QObject* owner) {
    return owner ? owner->findChild<MenuBindings*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

MenuBindings& bindingsFor(QObject* owner) {
    MenuBindings* bindings = bindingsOf(owner);
    return bindings ? *bindings : *new MenuBindings(owner);
}

QAction* findIn(const QList<QAction*>& items, const QString& itemName) {
    for (QAction* item : items) {
        if (item->objectName() == itemName)
            return item;
        // An item is compared by name before its submenu is searched, and the first match in menu
        // order wins.
        if (const QMenu* menu = item->menu<QMenu*>())
            if (QAction* found = findIn(menu->actions(), itemName))
                return found;
    }
    return nullptr;
}

} // namespace

void bindMenuHandler(QObject* owner, const QString& itemName, MenuHandler handler) {
    bindingsFor(owner).handlers[itemName] = std::move(handler);
}

void bindEnableHandler(QObject* owner, EnableHandler handler) {
    bindingsFor(owner).enableHandler = std::move(handler);
}

MenuHandler boundMenuHandler(const QObject* owner, const QString& itemName) {
    const MenuBindings* bindings = bindingsOf(owner);
    if (!bindings)
        return {};
    const auto found = bindings->handlers.find(itemName);
    return found == bindings->handlers.end() ? MenuHandler() : found->second;
}

EnableHandler boundEnableHandler(const QObject* owner) {
    const MenuBindings* bindings = bindingsOf(owner);
    return bindings ? bindings->enableHandler : EnableHandler();
}

QAction* findMenuItem(const QMenuBar* menuBar, const QString& itemName) {
    return menuBar ? findIn(menuBar->actions(), itemName) : nullptr;
}

// The new bar shows the same QAction objects and does not own them, so they must outlive their use
// here. It has no parent, so the caller takes ownership.
QMenuBar* menuBarSharing(const QMenuBar* applicationMenuBar) {
    auto* menuBar = new QMenuBar;
    menuBar->addActions(applicationMenuBar->actions());
    return menuBar;
}

} // namespace paginox

#include "menu_items.moc"
