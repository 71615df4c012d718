#pragma once

#include <QAction>

namespace paginox {

// One item of the menu bar. Auto-enable items are enabled at every menu update by the update
// itself; the others stay disabled unless an enable handler enables them.
class MenuItem final : public QAction {
    Q_OBJECT
public:
    MenuItem(const QString& name, bool autoEnable, const QString& text,
             const QKeySequence& shortcut, MenuRole role, QObject* parent);
    bool autoEnable() const { return autoEnable_; }

private:
    const bool autoEnable_;
};

} // namespace paginox
