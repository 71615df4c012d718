#include "desktop_test_support.h"
#include "document_builder.h"
#include "net_service_stand_in.h"

#include "Class1.h"
#include "Menu.h"
#include "StartWindow.h"
#include "desktop_program.h"

#include <paginox/Window1.h>
#include <paginox/menu_items.h>

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

using namespace paginox;
using paginox::testing::DocumentBuilder;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::ServiceStandIn;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace {

// Records the titles result windows get, in order.
class TitleRecorder : public QObject {
public:
    QStringList titles;

protected:
    // Installed on the application, the filter sees the events of other objects too, hence the
    // cast. The window already has its new title when the event arrives, and returning false lets
    // the event go on to it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange)
            if (const auto* window = qobject_cast<Window1*>(watched))
                titles += window->windowTitle();
        return false;
    }
};

QString write(const TemporaryDirectory& directory, const char* name) {
    return QString::fromStdString(
        DocumentBuilder::bigEndian(5).writeTo(directory.path(), name).string());
}

// Notices the application being asked to quit.
class QuitWatcher : public QObject {
public:
    bool quitAsked = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Once set, the flag stays set. QCoreApplication::exit sends no Quit event, so the test's
        // own ending of the loop does not count as one.
        quitAsked = quitAsked || event->type() == QEvent::Quit;
        return false;
    }
};

// Runs the program's event loop with what the user does. Answers whether the program then ended
// by itself; otherwise the test ends the loop.
bool runsUntilItEndsByItself(Class1& app, const std::function<void()>& user) {
    QuitWatcher watcher;
    app.installEventFilter(&watcher);
    // Fires only once the loop runs, so the user's steps meet a program that has started.
    QTimer::singleShot(0, [&] {
        user();
        // Queued behind whatever user() posted, so a quit caused by closing the last window is
        // seen before this ends the loop. Without it, a program that rightly keeps running would
        // hang the test.
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    return watcher.quitAsked;
}

void closeAll(const QList<QWidget*>& windows) {
    for (QWidget* window : windows)
        window->close();
}

} // namespace

// Only one Qt application object may exist at a time, so each slot holds its own as a local that
// is gone before the next slot runs.
class DesktopStartTest : public QObject {
    Q_OBJECT

private:
    // Every start sends the launch report; here it goes to the stand-in, never to the network.
    ServiceStandIn service_;
    int argc_ = 1;
    // A Qt application refers to argc and argv for its whole life, so they are members, which
    // outlive the local application objects. The name is writable and the array ends with a null
    // pointer, as in main.
    char name_[20] = "test_desktop_start";
    char* argv_[2] = {name_, nullptr};

private slots:
    void withoutGlobalMenuBarAStartWindowCarriesTheMenuAndClosingItEndsTheProgram() {
        Class1 app(argc_, argv_, MenuBarPlacement::PerWindow);
        startDesktopProgram(app, {});
        QList<StartWindow*> started;
        QAction* open = nullptr;
        // A failed QCOMPARE returns from the function it stands in, which inside the callback
        // would be the lambda alone; so the values are collected there and compared after the
        // loop.
        const bool ended = runsUntilItEndsByItself(app, [&] {
            started = shownWindows<StartWindow>();
            if (started.size() == 1)
                open = findMenuItem(qobject_cast<QMenuBar*>(started[0]->menuWidget()),
                                    QStringLiteral("hiraku"));
            closeAll(shownWindows<QWidget>());
        });
        QCOMPARE(started.size(), 1);
        // The window's menu must hold the very action that hiraku() returns, not another with the
        // same name.
        QCOMPARE(open, hiraku());
        QVERIFY(ended);
    }

    void withoutGlobalMenuBarTheLastResultWindowEndsTheProgram() {
        TemporaryDirectory directory;
        Class1 app(argc_, argv_, MenuBarPlacement::PerWindow);
        startDesktopProgram(app, {write(directory, "a.indd"), write(directory, "b.indd")});
        int resultWindows = 0;
        // Starts as the value the test rejects, so the check cannot pass if the callback never
        // ran.
        bool startWindowShown = true;
        const bool ended = runsUntilItEndsByItself(app, [&] {
            resultWindows = int(shownWindows<Window1>().size());
            startWindowShown = !shownWindows<StartWindow>().isEmpty();
            closeAll(shownWindows<QWidget>());
        });
        QCOMPARE(resultWindows, 2);
        QVERIFY(!startWindowShown);
        QVERIFY(ended);
    }

    void launchReportGoesOutOnceAtStartBeforeTheDocumentsAreChecked() {
        TemporaryDirectory directory;
        Class1 app(argc_, argv_, MenuBarPlacement::PerWindow);
        const qsizetype before = service_.posts.size();
        startDesktopProgram(app, {write(directory, "a.indd")});
        // Taken before the loop runs, so the report must go out inside startDesktopProgram itself.
        // The count taken in the loop must still be 1, which shows that opening the document sent
        // no second one.
        const qsizetype reportsBeforeTheLoop = service_.posts.size() - before;
        qsizetype reports = 0;
        int windows = 0;
        runsUntilItEndsByItself(app, [&] {
            reports = service_.posts.size() - before;
            windows = int(shownWindows<Window1>().size());
            closeAll(shownWindows<QWidget>());
        });
        QCOMPARE(reportsBeforeTheLoop, 1);
        QCOMPARE(reports, 1);
        QCOMPARE(windows, 1);
        QVERIFY(service_.posts.last().url.endsWith(QStringLiteral("/www/ssl/kcheck.php")));
    }

    void documentsNamedAtStartOpenInOrder() {
        TemporaryDirectory directory;
        Class1 app(argc_, argv_, MenuBarPlacement::PerWindow);
        TitleRecorder recorder;
        // Must be in place before startDesktopProgram, or titles set during the start would be
        // missed.
        app.installEventFilter(&recorder);
        startDesktopProgram(app, {write(directory, "first.indd"), write(directory, "second.indd"),
                                  write(directory, "third.indd")});
        runsUntilItEndsByItself(app, [] { closeAll(shownWindows<QWidget>()); });
        QCOMPARE(recorder.titles, (QStringList{"first.indd", "second.indd", "third.indd"}));
    }

    void withoutGlobalMenuBarStartWithoutAnyDocumentWindowShowsTheStartWindow() {
        TemporaryDirectory directory;
        Class1 app(argc_, argv_, MenuBarPlacement::PerWindow);
        // The file holds a document's bytes, so it is the name notes.pdf that keeps a result
        // window from opening.
        startDesktopProgram(app, {write(directory, "notes.pdf")});
        int startWindows = 0;
        runsUntilItEndsByItself(app, [&] {
            startWindows = int(shownWindows<StartWindow>().size());
            closeAll(shownWindows<QWidget>());
        });
        QCOMPARE(startWindows, 1);
    }

    void withGlobalMenuBarNoWindowOpensAndClosingTheLastKeepsTheProgramRunning() {
        TemporaryDirectory directory;
        const QString document = write(directory, "a.indd");
        Class1 app(argc_, argv_, MenuBarPlacement::Global);
        startDesktopProgram(app, {});
        int shownAtStart = -1;
        const bool ended = runsUntilItEndsByItself(app, [&] {
            shownAtStart = int(shownWindows<QWidget>().size());
            // The program starts without windows here, so one is opened first to give the test a
            // last window to close.
            App()->VersionCheck(document);
            QCOMPARE(shownWindows<Window1>().size(), 1);
            closeAll(shownWindows<QWidget>());
        });
        QCOMPARE(shownAtStart, 0);
        QVERIFY(!ended);
    }

    void quitEndsTheProgramAtOnceWithWindowsOpen() {
        TemporaryDirectory directory;
        Class1 app(argc_, argv_, MenuBarPlacement::Global);
        startDesktopProgram(app, {write(directory, "a.indd"), write(directory, "b.indd")});
        int openAtQuit = 0;
        const bool ended = runsUntilItEndsByItself(app, [&] {
            openAtQuit = int(shownWindows<Window1>().size());
            // No window is closed here, so the quit must come from the menu item and not from the
            // last window closing.
            findMenuItem(Menu(), QStringLiteral("FileQuit"))->trigger();
        });
        QCOMPARE(openAtQuit, 2);
        QVERIFY(ended);
    }

    void startWindowClosesOnceADocumentOrFolderOpensFromIt_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("document") << false;
        QTest::newRow("folder") << true;
    }

    void startWindowClosesOnceADocumentOrFolderOpensFromIt() {
        QFETCH(bool, folder);
        TemporaryDirectory directory;
        const QString document = write(directory, "dropped.indd");
        Class1 app(argc_, argv_, MenuBarPlacement::PerWindow);
        startDesktopProgram(app, {});
        int startWindowsBefore = 0;
        int startWindowsAfter = -1;
        int otherWindows = 0;
        runsUntilItEndsByItself(app, [&] {
            startWindowsBefore = int(shownWindows<StartWindow>().size());
            if (folder)
                App()->openBatchWindow(QString::fromStdString(directory.path().string()));
            else
                App()->VersionCheck(document);
            // Counted before control returns to the event loop, so the start window must already
            // be hidden when the call above returns.
            startWindowsAfter = int(shownWindows<StartWindow>().size());
            otherWindows = int(shownWindows<QWidget>().size());
            closeAll(shownWindows<QWidget>());
        });
        QCOMPARE(startWindowsBefore, 1);
        QCOMPARE(startWindowsAfter, 0);
        QCOMPARE(otherWindows, 1);
    }

    void applicationIconIsDrawnInEveryThemeSize() {
        Class1 app(argc_, argv_, MenuBarPlacement::Global);
        startDesktopProgram(app, {});
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        // Each size must be listed itself; a nearby one that Qt could scale does not count.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void documentThatCannotBeOpenedShowsTheMessageThenQuitsWithAFailureStatus() {
        TemporaryDirectory directory;
        const QString gone = QString::fromStdString((directory.path() / "gone.indd").string());
        Class1 app(argc_, argv_, MenuBarPlacement::Global);
        QString message;
        QString detail;
        QStringList windowWhileAsking;
        // Set up before the start, because a modal box waits for an answer; accept() below gives
        // it and lets the program go on to quit.
        ModalDialogCatcher<QMessageBox> box([&](QMessageBox* shown) {
            message = shown->text();
            detail = shown->informativeText();
            // Filled only when exactly one result window is shown; otherwise the list stays empty
            // and the last comparison fails.
            if (const QList<Window1*> windows = shownWindows<Window1>(); windows.size() == 1)
                windowWhileAsking = QStringList{
                    windows[0]->windowTitle(), windows[0]->Label1()->text(),
                    windows[0]->StaticText2()->text(), windows[0]->StaticText5()->text()};
            shown->accept();
        });
        startDesktopProgram(app, {gone});
        // Returns only because the program quits once the message is dismissed.
        QCOMPARE(QCoreApplication::exec(), 1);
        QVERIFY(box.caught);
        QCOMPARE(message, QStringLiteral("エラーが起こりましたので\n終了します"));
        // Below it, which document and why.
        QCOMPARE(detail, QStringLiteral("gone.indd: 読み込めません：No such file or directory"));
        // The failed document's window offers no answer behind the message.
        QCOMPARE(windowWhileAsking, (QStringList{"gone.indd", "gone.indd", "読み込み中…", ""}));
    }
};

// Creates no application object of its own, which would clash with those the slots build.
QTEST_APPLESS_MAIN(DesktopStartTest)
#include "test_desktop_start.moc"
