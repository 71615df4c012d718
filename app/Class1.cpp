/*
 * Routes desktop events and menu commands to the code that carries them out. A path handed over by
 * the desktop arrives as a FileOpen event and ends in a batch window or a check of one document.
 * The file dialog leads to that same check, once for each document chosen.
 */
#include "Class1.h"

#include "FileTypes.h"
#include "Menu.h"
#include "Window2.h"

#include <paginox/PreferencesDialog.h>
#include <paginox/menu_items.h>

#include <QAction>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QPointer>

namespace paginox {

// QApplication keeps the reference to argc and the argv pointer, so both must outlive this object.
Class1::Class1(int& argc, char** argv, MenuBarPlacement placement)
    : QApplication(argc, argv), placement_(placement) {}

Class1::~Class1() {
    releaseMenu();
}

Class1* App() {
    return static_cast<Class1*>(QCoreApplication::instance());
}

bool Class1::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

void Class1::Event_EnableMenuItems() {
    hiraku()->setEnabled(true);
    openFolder()->setEnabled(true);
    kono()->setEnabled(true);
    upchk()->setEnabled(true);
    closeItem()->setEnabled(activeWindow() != nullptr);
    // Windows that show documents offer their details.
    detailsItem()->setEnabled(bool(boundMenuHandler(activeWindow(), detailsItem()->objectName())));
}

// A path that doesn't exist is no folder either, so it goes on to VersionCheck.
void Class1::Event_OpenDocument(const QString& item) {
    if (item.isEmpty())
        openChosenDocument();
    else if (QFileInfo(item).isDir())
        openBatchWindow(item);
    else
        VersionCheck(item);
}

bool Class1::_hiraku_Action() {
    openChosenDocument();
    return false;
}

bool Class1::_kono_Action() {
    class Window2* about = Window2();
    about->show();
    about->raise();
    about->activateWindow();
    return false;
}

bool Class1::_preferences_Action() {
    // Closing the dialog deletes it, which clears this pointer, so the next call builds a new one.
    // While it is open, the same dialog comes forward.
    static QPointer<PreferencesDialog> open;
    if (!open) {
        open = new PreferencesDialog;
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return false;
}

bool Class1::closeFrontWindow() {
    if (QWidget* front = activeWindow())
        front->close();
    return false;
}

void Class1::openChosenDocument() {
    for (const QString& document : FileTypes::chooseDocuments())
        VersionCheck(document);
}

} // namespace paginox
