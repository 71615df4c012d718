#pragma once

#include <QObject>
#include <QString>

namespace paginox {

// Runs the handler bound to the item's name: the frontmost window's first, else the
// application's. Returns the handler's "handled" flag, false when there is none.
bool routeMenuCommand(const QString& itemName);

// A menu update: every item takes its auto-enable state, then the frontmost window's enable
// handler and the application's Event_EnableMenuItems enable theirs.
void updateMenuItems();

// Runs a menu update whenever the frontmost window changes, so that shortcuts obey the same
// availability as the menus. Installed as the application's event filter.
class FrontmostWindowWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace paginox
