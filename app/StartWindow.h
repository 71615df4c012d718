#pragma once

#include <QMainWindow>

class QMenuBar;

namespace paginox {

// Shown at start, without documents, on desktops without a global menu bar: it carries the menu
// bar and takes documents dropped on it, so that the running program can be reached.
class StartWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit StartWindow(const QMenuBar* applicationMenuBar);
};

} // namespace paginox
