#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenuBar>

class QAction;
class QMenu;

namespace paginox {

// The program's one menu bar: File (Open, Open Folder, Show Details, Export, Close, Quit), Edit
// (Copy, Update Check, About, Preferences) and View (Details Pane). Its items are named; commands
// reach their handlers by item name.
class Menu final : public QMenuBar {
public:
    Menu();

private:
    void Untitled1();
    void Untitled2();
    void addViewMenu();
    void addMenuTitle(const QString& name, const QString& text);
    void appendToMenu(const QString& menuName, QAction* item);
};

// Edit ▸ Preferences' keys: the platform's, else Ctrl+,.
QList<QKeySequence> preferencesShortcuts();

// The shared menu bar, created at the first call.
class Menu* Menu();
// Destroys the shared menu bar, if it exists.
void releaseMenu();

// The application's items, found by name in the shared menu bar.
QAction* hiraku();
QAction* openFolder();
QAction* kono();
QAction* upchk();
QAction* closeItem();
QAction* detailsItem();
// View ▸ Details Pane: opens and closes the batch window's details pane; checked while it is open.
QAction* detailsPaneItem();

} // namespace paginox
