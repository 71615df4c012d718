/*
 * Builds the GUI application and hands over to its event loop. The application object is made
 * under a guard against a missing window system, and the translation goes in before the menus
 * exist. Menu handlers and event filters are then bound, and documents are posted as events that
 * wait for the loop. The check for a start window is queued behind them.
 */
#include "desktop_program.h"

#include "Class1.h"
#include "DocumentDrops.h"
#include "Menu.h"
#include "StartWindow.h"
#include "menu_routing.h"
#include "window_system_failure.h"
#include <paginox/translation.h>

#include <paginox/application_icon.h>
#include <paginox/menu_items.h>

#include <QFileOpenEvent>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace paginox {

namespace {

bool anyWindowShown() {
    // Qt's list holds hidden top-level widgets too, so being listed does not prove that a window
    // is on screen.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible(); });
}

} // namespace

void startDesktopProgram(Class1& app, const QStringList& documents) {
    Menu();
    bindMenuHandler(&app, QStringLiteral("hiraku"), [&app] { return app._hiraku_Action(); });
    bindMenuHandler(&app, QStringLiteral("openFolder"),
                    [&app] { return app._openFolder_Action(); });
    bindMenuHandler(&app, QStringLiteral("kono"), [&app] { return app._kono_Action(); });
    bindMenuHandler(&app, QStringLiteral("upchk"), [&app] { return app._upchk_Action(); });
    bindMenuHandler(&app, QStringLiteral("preferences"),
                    [&app] { return app._preferences_Action(); });
    bindMenuHandler(&app, QStringLiteral("FileClose"), [&app] { return app.closeFrontWindow(); });
    app.setWindowIcon(applicationIcon());

    const bool perWindow = app.menuBarPlacement() == MenuBarPlacement::PerWindow;
    // Without a global menu bar, a program with no window could not be reached any more.
    app.setQuitOnLastWindowClosed(perWindow);
    // Qt runs the filter installed last first, so the window watcher sees each event before
    // DocumentDrops. The watcher returns false, which lets the event travel on.
    app.installEventFilter(new DocumentDrops(&app));
    app.installEventFilter(new FrontmostWindowWatcher(&app));
    updateMenuItems();

    app.Event_Open();
    for (const QString& document : documents)
        QCoreApplication::postEvent(&app, new QFileOpenEvent(document));
    if (perWindow) {
        // Queued behind the documents' events, so it sees the windows they opened.
        QMetaObject::invokeMethod(
            &app,
            [] {
                if (!anyWindowShown())
                    (new StartWindow(Menu()))->show();
            },
            Qt::QueuedConnection);
    }
}

int runDesktopProgram(int argc, char** argv) {
    std::optional<WindowSystemFailureExit> noWindowSystem(std::in_place);
    Class1 app(argc, argv);
    // Ends the guard as soon as the application exists: held messages come out now, and a later
    // fatal message gets Qt's normal treatment.
    noWindowSystem.reset();
    installTranslation(app, QLocale::system().uiLanguages());
    startDesktopProgram(app, QCoreApplication::arguments().mid(1));
    return QCoreApplication::exec();
}

} // namespace paginox
