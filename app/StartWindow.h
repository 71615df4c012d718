#pragma once

#include <QMainWindow>

class QMenuBar;

namespace paginox {

// Shown at start, without documents, on desktops without a global menu bar: it carries the menu
// bar and takes documents dropped on it, so that the running program can be reached. It closes
// once a result or batch window has opened.
class StartWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit StartWindow(const QMenuBar* applicationMenuBar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace paginox
