/*
 * Checks the application's menu against real windows: what it holds, which items are enabled for
 * the window in front, and whether a chosen item reaches that window or the application. main()
 * starts the program once, and the tests then share its Menu(), the clipboard and the open
 * windows, so cleanup() has to clear the windows away between them. A test brings a window to the
 * front, triggers an item or sends its keys, and looks at the clipboard, the shown windows or the
 * item's state. Availability and handlers follow the front window, so a test that needs one
 * verifies bringToFront() before it goes on.
 */
#include "desktop_test_support.h"
#include "net_service_stand_in.h"

#include "Class1.h"
#include "Menu.h"
#include "MenuItem.h"
#include "StartWindow.h"
#include "Window2.h"
#include "desktop_program.h"

#include <paginox/Window1.h>
#include <paginox/menu_items.h>

#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QtTest>

using namespace paginox;
using paginox::testing::bringToFront;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::settle;
using paginox::testing::shownWindows;

namespace {

// Takes the object name, not the text shown: "clcopy" finds the item that reads Copy.
QAction* item(const QString& name) {
    return findMenuItem(Menu(), name);
}

// Gives the names in menu order, so that one comparison covers both which items there are and how
// they are arranged.
QStringList namesOf(const QList<QAction*>& items) {
    QStringList names;
    for (const QAction* each : items)
        names += each->objectName();
    return names;
}

// Sets just the file and the release, the two texts that a copied result begins with, joined by a
// tab. Callers do not delete the window; cleanup() does that with the result windows still shown.
Window1* resultWindow(const QString& file, const QString& release) {
    auto* window = new Window1(Menu(), App()->menuBarPlacement());
    window->Label1()->setText(file);
    window->StaticText2()->setText(release);
    return window;
}

} // namespace

// Qt Test runs the private slots; one ending in _data fills the table for the slot of the same
// name without the ending, which then runs once for each row.
class MenuTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each data row, failed ones included, so that no window left open is
    // in front when the next one starts.
    void cleanup() {
        qDeleteAll(shownWindows<Window1>());
        // The word class is needed because a function Window2() hides the type of that name.
        qDeleteAll(shownWindows<class Window2>());
        qDeleteAll(shownWindows<StartWindow>());
        settle();
    }

    void menuBarHoldsFileEditAndViewWithTheirItemsInOrder() {
        const QList<QAction*> titles = Menu()->actions();
        QCOMPARE(namesOf(titles), (QStringList{"UntitledMenu2", "UntitledMenu0", "viewMenu"}));
        QCOMPARE(titles[0]->text(), QStringLiteral("File"));
        QCOMPARE(titles[1]->text(), QStringLiteral("Edit"));
        QCOMPARE(titles[2]->text(), QStringLiteral("View"));
        QCOMPARE(namesOf(titles[0]->menu<QMenu*>()->actions()),
                 (QStringList{"hiraku", "openFolder", "showDetails", "exportRows", "saveReport",
                              "FileClose", "FileQuit"}));
        QCOMPARE(namesOf(titles[1]->menu<QMenu*>()->actions()),
                 (QStringList{"clcopy", "upchk", "UntitledMenu1", "kono", "preferences"}));
        // The place of the separator, between upchk and kono, is already fixed by the list above;
        // this checks that it really is one.
        QVERIFY(item(QStringLiteral("UntitledMenu1"))->isSeparator());
        QCOMPARE(namesOf(titles[2]->menu<QMenu*>()->actions()), QStringList{"detailsPane"});
        QVERIFY(item(QStringLiteral("detailsPane"))->isCheckable());
    }

    void everyItemHasItsTextShortcutKindAndAutoEnableFlag_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        // The role travels through the table as an int, and the test casts the item's own role the
        // same way before comparing.
        QTest::addColumn<int>("role");
        // True for the three items that have a role of their own: FileQuit, kono and preferences.
        QTest::addColumn<bool>("autoEnable");
        QTest::newRow("hiraku") << "hiraku"
                                << "開く" << QKeySequence(Qt::CTRL | Qt::Key_O)
                                << int(QAction::NoRole) << false;
        QTest::newRow("openFolder")
            << "openFolder"
            << "フォルダを開く…" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)
            << int(QAction::NoRole) << false;
        QTest::newRow("showDetails")
            << "showDetails"
            << "詳細を見る…" << QKeySequence(Qt::CTRL | Qt::Key_I) << int(QAction::NoRole) << false;
        QTest::newRow("exportRows")
            << "exportRows"
            << "書き出す…" << QKeySequence(Qt::CTRL | Qt::Key_E) << int(QAction::NoRole) << false;
        QTest::newRow("saveReport")
            << "saveReport"
            << "レポートを保存…" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
            << int(QAction::NoRole) << false;
        // Close takes its keys from the platform's standard bindings, unlike the other rows, which
        // spell theirs out, so the expected keys can differ between platforms.
        QTest::newRow("FileClose")
            << "FileClose"
            << "閉じる" << QKeySequence(QKeySequence::Close) << int(QAction::NoRole) << false;
        QTest::newRow("FileQuit") << "FileQuit"
                                  << "Quit" << QKeySequence(Qt::CTRL | Qt::Key_Q)
                                  << int(QAction::QuitRole) << true;
        QTest::newRow("clcopy") << "clcopy"
                                << "Copy" << QKeySequence(Qt::CTRL | Qt::Key_C)
                                << int(QAction::NoRole) << false;
        QTest::newRow("upchk") << "upchk"
                               << "Update Check" << QKeySequence(Qt::CTRL | Qt::Key_R)
                               << int(QAction::NoRole) << false;
        QTest::newRow("kono") << "kono"
                              << "Paginox" << QKeySequence(Qt::CTRL | Qt::Key_K)
                              << int(QAction::AboutRole) << true;
        QTest::newRow("preferences") << "preferences"
                                     << "環境設定…" << QKeySequence(Qt::CTRL | Qt::Key_Comma)
                                     << int(QAction::PreferencesRole) << true;
        QTest::newRow("detailsPane")
            << "detailsPane"
            << "詳細パネル" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)
            << int(QAction::NoRole) << false;
    }

    void everyItemHasItsTextShortcutKindAndAutoEnableFlag() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, role);
        QFETCH(bool, autoEnable);
        const auto* menuItem = qobject_cast<MenuItem*>(item(name));
        // The cast gives null for a missing item and also for one that is a plain QAction, so this
        // covers both before the pointer is used.
        QVERIFY(menuItem);
        QCOMPARE(menuItem->text(), text);
        QCOMPARE(menuItem->shortcut(), shortcut);
        QCOMPARE(int(menuItem->menuRole()), role);
        QCOMPARE(menuItem->autoEnable(), autoEnable);
    }

    // An empty name means that no window is left in front. The test compares for "", "Window2" and
    // "StartWindow"; any other name gets a result window, so a new kind of window needs its own
    // branch there as well as a row here.
    void availabilityFollowsTheFrontmostWindow_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<bool>("copyAvailable");
        QTest::newRow("no window") << "" << false;
        QTest::newRow("result window") << "Window1" << true;
        QTest::newRow("About window") << "Window2" << false;
        QTest::newRow("start window") << "StartWindow" << false;
    }

    void availabilityFollowsTheFrontmostWindow() {
        QFETCH(QString, front);
        QFETCH(bool, copyAvailable);
        // A result window in front first, so that every row has to change the state.
        QVERIFY(bringToFront(resultWindow("a.indd", "Adobe InDesign CS")));
        if (front.isEmpty()) {
            for (Window1* window : shownWindows<Window1>())
                window->close();
            // The focus leaves through events, so this polls until no window has it; a single look
            // right after close() could still see the old window.
            QTRY_VERIFY(QGuiApplication::focusWindow() == nullptr);
        } else if (front == QLatin1String("Window2")) {
            // This calls the function Window2(), which hands out the About window, rather than
            // constructing one.
            QVERIFY(bringToFront(Window2()));
        } else if (front == QLatin1String("StartWindow")) {
            auto* start = new StartWindow(Menu());
            start->show();
            QVERIFY(bringToFront(start));
        } else {
            QVERIFY(bringToFront(resultWindow("b.indd", "Adobe InDesign CS2")));
        }
        QCOMPARE(item(QStringLiteral("clcopy"))->isEnabled(), copyAvailable);
        // Close depends on there being a window in front and not on its kind, so the row without a
        // window is the one that has it disabled.
        QCOMPARE(item(QStringLiteral("FileClose"))->isEnabled(), !front.isEmpty());
        // Export belongs to batch windows only.
        QVERIFY(!item(QStringLiteral("exportRows"))->isEnabled());
        // These belong to the application, so they stay enabled even in the row with no window.
        for (const char* always :
             {"hiraku", "openFolder", "FileQuit", "upchk", "kono", "preferences"})
            QVERIFY2(item(QString::fromLatin1(always))->isEnabled(), always);
    }

    void closeShortcutClosesTheFrontWindowWhicheverItIs_data() {
        QTest::addColumn<QString>("front");
        QTest::newRow("result window") << "Window1";
        QTest::newRow("About window") << "Window2";
        QTest::newRow("start window") << "StartWindow";
    }

    void closeShortcutClosesTheFrontWindowWhicheverItIs() {
        QFETCH(QString, front);
        // A second window stays open behind, so that a Close that went to the wrong window would
        // show at the end.
        Window1* behind = resultWindow("behind.indd", "Adobe InDesign CS");
        QVERIFY(bringToFront(behind));
        QWidget* window = nullptr;
        if (front == QLatin1String("Window2")) {
            window = Window2();
        } else if (front == QLatin1String("StartWindow")) {
            window = new StartWindow(Menu());
            window->show();
        } else {
            window = resultWindow("front.indd", "Adobe InDesign CS2");
        }
        QVERIFY(bringToFront(window));
        // Closing may delete the window, which would leave a plain pointer dangling. QPointer
        // turns null instead, and the check below accepts either a deleted window or a hidden one.
        const QPointer<QWidget> closing = window;
        const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
        // The list of bindings depends on the platform, and first() must not be called on an empty
        // one.
        QVERIFY(!closeKeys.isEmpty());
        QTest::keySequence(window, closeKeys.first());
        settle();
        QVERIFY(!closing || !closing->isVisible());
        QVERIFY(behind->isVisible());
    }

    void openingAMenuWorksTheAvailabilityOutAfresh() {
        QVERIFY(bringToFront(resultWindow("a.indd", "Adobe InDesign CS")));
        // Puts the items in a wrong state behind the menu's back. The front window does not change
        // after this, so it is the signal below that has to bring the right states back.
        for (QAction* each : Menu()->findChildren<MenuItem*>())
            each->setEnabled(false);
        // Just the Edit menu's signal is sent, yet hiraku, FileClose and FileQuit from the File
        // menu are expected back too: opening one menu refreshes the others.
        emit item(QStringLiteral("UntitledMenu0"))->menu<QMenu*>()->aboutToShow();
        for (const char* name : {"hiraku", "FileClose", "FileQuit", "clcopy", "upchk", "kono"})
            QVERIFY2(item(QString::fromLatin1(name))->isEnabled(), name);
    }

    void copyReachesTheResultWindowInFront() {
        Window1* first = resultWindow("first.indd", "Adobe InDesign CS4");
        Window1* second = resultWindow("second.indd", "Adobe InDesign CC");
        QVERIFY(bringToFront(first));
        item(QStringLiteral("clcopy"))->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("first.indd\tAdobe InDesign CS4"));
        // The same item is chosen again with another window in front; a handler that held on to
        // the first window would leave first.indd on the clipboard.
        QVERIFY(bringToFront(second));
        item(QStringLiteral("clcopy"))->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("second.indd\tAdobe InDesign CC"));
    }

    void copyShortcutCopiesOnlyWithAResultWindowInFront() {
        // A known text to start from, so that an unwanted copy can be told from none.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        // A result window behind, which a Copy that went astray would copy.
        QVERIFY(bringToFront(resultWindow("behind.indd", "Adobe InDesign CS5")));
        auto* start = new StartWindow(Menu());
        start->show();
        QVERIFY(bringToFront(start));
        // Counts the item's own signal, because the clipboard alone could not tell a shortcut that
        // was never delivered from a handler that ran and copied nothing.
        QSignalSpy copyChosen(item(QStringLiteral("clcopy")), &QAction::triggered);
        QTest::keyClick(start, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copyChosen.size(), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

        Window1* window = resultWindow("shortcut.indd", "Adobe InDesign CS6");
        QVERIFY(bringToFront(window));
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("shortcut.indd\t"));
    }

    void aboutShortcutShowsTheAboutWindowFromAResultWindow() {
        Window1* window = resultWindow("a.indd", "Adobe InDesign CS");
        QVERIFY(bringToFront(window));
        // The key is sent to the window, so this also covers the shortcut's way to the item, which
        // trigger() skips in the next test.
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(shownWindows<class Window2>().size(), 1);
    }

    void applicationCommandsRunWhateverWindowIsInFront() {
        QVERIFY(bringToFront(resultWindow("a.indd", "Adobe InDesign CS")));
        item(QStringLiteral("kono"))->trigger();
        QCOMPARE(shownWindows<class Window2>().size(), 1);

        // Has to be in place before trigger(): a modal dialog keeps that call from returning until
        // it is closed, and rejecting it here is what closes it.
        ModalDialogCatcher<QFileDialog> dialog([](QFileDialog* open) { open->reject(); });
        item(QStringLiteral("hiraku"))->trigger();
        QVERIFY(dialog.caught);
        // Still the one window opened at the start, as a cancelled dialog opens no result.
        QCOMPARE(shownWindows<Window1>().size(), 1);
    }

    void frontmostWindowsHandlerComesBeforeTheApplications() {
        // Lives on the stack and is none of the kinds that cleanup() deletes, so it is never
        // deleted twice.
        QWidget window;
        bool windowHandled = false;
        // The application has its own handler for kono, which shows the About window. With this
        // one bound to the front window and returning false, that one must not run.
        bindMenuHandler(&window, QStringLiteral("kono"), [&] {
            windowHandled = true;
            return false;
        });
        window.show();
        QVERIFY(bringToFront(&window));
        item(QStringLiteral("kono"))->trigger();
        QVERIFY(windowHandled);
        QVERIFY(shownWindows<class Window2>().isEmpty());
    }
};

// Written out instead of using Qt's macro because the application object is a Class1 and the
// program's own startup has to run before the tests.
int main(int argc, char** argv) {
    // PerWindow is also what resultWindow() passes to its windows, through
    // App()->menuBarPlacement().
    Class1 app(argc, argv, MenuBarPlacement::PerWindow);
    // The launch report at start goes to the stand-in, never to the network.
    paginox::testing::ServiceStandIn service;
    startDesktopProgram(app, {});
    // These tests set up their own windows; the start window goes.
    QCoreApplication::processEvents();
    qDeleteAll(shownWindows<StartWindow>());
    MenuTest test;
    // qExec() returns nonzero when a test fails, which makes it the exit status of the process.
    return QTest::qExec(&test, argc, argv);
}

#include "test_menu.moc"
