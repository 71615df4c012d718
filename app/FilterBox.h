#pragma once

#include <QLineEdit>

class QAction;

namespace paginox {

// The filter text of a batch window. Escape clears it and hands the focus back (left); the
// shortcuts of the menu items given to passShortcutsOf keep working while it has the focus,
// where a line edit would take the keys for its own editing.
class FilterBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit FilterBox(QWidget* parent = nullptr);

    void passShortcutsOf(QAction* item);

signals:
    // Escape was pressed: the text is cleared, the focus is to go elsewhere.
    void left();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isPassedShortcut(const QKeyEvent* event) const;

    QList<QAction*> passed_;
};

} // namespace paginox
