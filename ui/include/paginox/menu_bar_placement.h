#pragma once

#include <QtGlobal>

namespace paginox {

// Where the menu bar lives. On a desktop with a global menu bar (macOS) one parentless menu bar
// serves every window, and the program keeps running with no window open. Elsewhere each window
// carries a menu bar built from the same shared items, and the program ends with its last window.
enum class MenuBarPlacement { Global, PerWindow };

#ifdef Q_OS_MACOS
inline constexpr MenuBarPlacement platformMenuBarPlacement = MenuBarPlacement::Global;
#else
inline constexpr MenuBarPlacement platformMenuBarPlacement = MenuBarPlacement::PerWindow;
#endif

} // namespace paginox
