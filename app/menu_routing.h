#pragma once

#include <QString>

namespace paginox {

// Runs the handler bound to the item's name: the frontmost window's first, else the
// application's. Returns the handler's "handled" flag, false when there is none.
bool routeMenuCommand(const QString& itemName);

// A menu update: every item takes its auto-enable state, then the frontmost window's enable
// handler and the application's Event_EnableMenuItems enable theirs.
void updateMenuItems();

} // namespace paginox
