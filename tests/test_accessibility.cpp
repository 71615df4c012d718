/*
 * Checks that assistive tools and the keyboard can use the program's windows. openWindow() brings
 * a window up by its kind, from real documents where it needs them, and gives null when one does
 * not appear as expected. One test walks the window's QAccessible tree for names and untranslated
 * text; another compares the widgets Tab visits with the reading order computed from their
 * positions. main() starts the program once with the check service replaced and deletes its first
 * windows, and cleanup() clears the screen after each test, because openWindow() counts on finding
 * exactly one window of several kinds.
 */
#include "desktop_test_support.h"
#include "net_service_stand_in.h"

#include "BatchWindow.h"
#include "Class1.h"
#include "DetailsReading.h"
#include "Menu.h"
#include "StartWindow.h"
#include "Window2.h"
#include "desktop_program.h"
#include <paginox/translation.h>

#include <paginox/DetailsPane.h>
#include <paginox/DetailsWindow.h>
#include <paginox/PreferencesDialog.h>
#include <paginox/UpdateWin.h>
#include <paginox/Window1.h>
#include <paginox/menu_items.h>

#include <QAccessible>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>

using namespace paginox;
using paginox::testing::bringToFront;
using paginox::testing::settle;
using paginox::testing::shownWindows;

namespace {

const QString realDocuments = QStringLiteral(PAGINOX_REAL_DOCUMENTS);
// Its XMP holds the previews of several pages, so the page tabs show.
const QString multiPage = QStringLiteral("cc2018-test_multi_page.indd");

// The roles of controls a person acts on. Anything that takes the focus counts as well.
bool isInteractiveRole(QAccessible::Role role) {
    // A role left out here matters only for a control that cannot take the focus, because
    // collect() counts focusable ones whatever their role.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// A view's cells and a control's own parts are named by the control, not each on its own.
bool holdsItems(QAccessible::Role role) {
    // collect() records such a view but does not go into it; a table would otherwise give an entry
    // for each of its cells.
    return role == QAccessible::Table || role == QAccessible::Tree || role == QAccessible::List;
}

QString describe(const QObject* object) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName());
}

struct AccessibleControl {
    bool interactive;
    QString name;
    QString description;
    QString where; // the object's class and name, to find it by
};

// The shown accessible objects beneath node, interactive or not, the items of views left out.
void collect(QAccessibleInterface* node, QList<AccessibleControl>& found) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        const QObject* object = child->object();
        // Some parts of a control have no QObject; their parent's name then tells where a failure
        // lies.
        found += {isInteractiveRole(child->role()) || child->state().focusable,
                  child->text(QAccessible::Name), child->text(QAccessible::Description),
                  object ? describe(object)
                         : QStringLiteral("a part of %1").arg(node->text(QAccessible::Name))};
        if (!holdsItems(child->role()))
            collect(child, found);
    }
}

QList<AccessibleControl> accessibleControls(QWidget* window) {
    QList<AccessibleControl> found;
    collect(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

// True when a comes before b in reading order: above it, or left of it on the same line.
bool readsBefore(const QWidget* a, const QWidget* b) {
    const QRect first(a->mapTo(a->window(), QPoint()), a->size());
    const QRect second(b->mapTo(b->window(), QPoint()), b->size());
    // Two controls share a line when their heights overlap. With a at 10 to 29, a control with top
    // 25 is on its line and the left edges decide; one with top 29 is not, and the tops decide.
    const bool sameLine = first.top() < second.bottom() && second.top() < first.bottom();
    return sameLine ? first.left() < second.left() : first.top() < second.top();
}

// The shown controls of window that Tab may stop at.
QList<QWidget*> tabStops(QWidget* window) {
    QList<QWidget*> stops;
    // A control with a focus proxy passes the focus on, so it is no stop itself; the proxy is
    // counted if it qualifies on its own.
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && widget->window() == window &&
            (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            stops += widget;
    return stops;
}

// The widgets Tab gives the focus to, from the focus widget on until it comes back to it.
QList<QWidget*> tabCycle(QWidget* window, int limit) {
    QList<QWidget*> cycle;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return cycle;
    cycle += start;
    // The limit ends a walk that never comes back to the start. A control that Tab cannot leave is
    // added again and again, and then fails the order check, as no control reads before itself.
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == start || focus->window() != window)
            break;
        cycle += focus;
    }
    return cycle;
}

bool isJapanese(const QString& text) {
    // Hiragana and katakana (3040 to 30ff) and the common kanji (4e00 to 9fff); one such character
    // is enough. Static, so the pattern is built once.
    static const QRegularExpression kana(
        QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    return text.contains(kana);
}

} // namespace

// Runs in the language the environment asks for (CTest runs it in Japanese and in English).
class AccessibilityTest : public QObject {
    Q_OBJECT

    const bool english_ = wantsEnglish(QLocale::system().uiLanguages());

    // The window of the kind named, shown with everything it can show: the result window of a
    // real document, its details window, a batch window on the real documents with its pane
    // open on a document of several pages, and the others.
    QWidget* openWindow(const QString& kind) {
        // Kinds that need no opened document come first. Below the batch cases a real document is
        // opened, and a kind that matches no case ends up as the details window.
        if (kind == QLatin1String("about"))
            return Window2();
        if (kind == QLatin1String("update notice")) {
            auto* notice = new UpdateWin;
            notice->show();
            return notice;
        }
        if (kind == QLatin1String("start")) {
            auto* start = new StartWindow(Menu());
            start->show();
            return start;
        }
        if (kind == QLatin1String("preferences")) {
            findMenuItem(Menu(), QStringLiteral("preferences"))->trigger();
            const QList<PreferencesDialog*> dialogs = shownWindows<PreferencesDialog>();
            return dialogs.size() == 1 ? dialogs.first() : nullptr;
        }
        if (kind == QLatin1String("batch"))
            return openBatchWindow();
        if (kind == QLatin1String("batch, no row chosen"))
            return openBatchWindow(false);
        App()->VersionCheck(realDocuments + QLatin1Char('/') + multiPage);
        const QList<Window1*> results = shownWindows<Window1>();
        if (results.size() != 1)
            return nullptr;
        if (kind == QLatin1String("result"))
            return results.first();
        // detailsItem() is told no window, so the result window is brought to the front before the
        // item is triggered.
        if (!bringToFront(results.first()))
            return nullptr;
        detailsItem()->trigger();
        const QList<DetailsWindow*> details = shownWindows<DetailsWindow>();
        if (details.size() != 1)
            return nullptr;
        // A spy sees only signals sent after it is made. A window already filled is therefore not
        // waited for, which could use up the 20 seconds and fail.
        if (!details.first()->isFilled() &&
            !QSignalSpy(details.first(), &DetailsWindow::filled).wait(20000))
            return nullptr;
        return details.first();
    }

    BatchWindow* openBatchWindow(bool chooseRow = true) {
        App()->openBatchWindow(realDocuments);
        const QList<BatchWindow*> windows = shownWindows<BatchWindow>();
        if (windows.size() != 1)
            return nullptr;
        BatchWindow* window = windows.first();
        if (!QSignalSpy(window, &BatchWindow::readingFinished).wait(20000))
            return nullptr;
        // The cast relies on the pane lying directly in a QSplitter. Both sizes are above zero, so
        // neither side is collapsed.
        static_cast<QSplitter*>(window->detailsPane()->parentWidget())->setSizes({500, 300});
        if (!chooseRow)
            return window;
        QSignalSpy filled(window->detailsPane(), &DetailsPane::filled);
        QAbstractItemModel* rows = window->table()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row, 0).data().toString() == multiPage)
                window->table()->setCurrentIndex(rows->index(row, 0));
        if (!filled.wait(20000))
            return nullptr;
        return window;
    }

    static void addWindows() {
        QTest::addColumn<QString>("kind");
        // These names must match the strings openWindow() compares; one it does not know would
        // open the details window.
        for (const char* kind : {"result", "about", "update notice", "start", "batch",
                                 "batch, no row chosen", "details", "preferences"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

private slots:
    void cleanup() {
        qDeleteAll(shownWindows<QWidget>());
        settle();
        // Work begun for a window may still run in detailsPool() after the window is deleted. It
        // is waited for, and settle() then runs once more before the next test starts.
        detailsPool().waitForDone();
        settle();
    }

    void windowsAreInTheLanguageAsked() {
        // main() installs the translation from the same language list that english_ is computed
        // from, so this text shows whether the two agree.
        QCOMPARE(hiraku()->text(), english_ ? QStringLiteral("Open") : QStringLiteral("開く"));
    }

    void everyInteractiveControlHasAName_data() { addWindows(); }

    void everyInteractiveControlHasAName() {
        QFETCH(QString, kind);
        QWidget* window = openWindow(kind);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QStringList unnamed;
        QStringList untranslated;
        int interactive = 0;
        for (const AccessibleControl& control : accessibleControls(window)) {
            if (control.interactive) {
                ++interactive;
                if (control.name.trimmed().isEmpty())
                    unnamed += control.where;
            }
            // Only the English run can tell a missing translation by its Japanese characters; in
            // Japanese the list stays empty.
            if (english_ && (isJapanese(control.name) || isJapanese(control.description)))
                untranslated += control.where + QStringLiteral(": ") + control.name +
                                QStringLiteral(" / ") + control.description;
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral("\n"))));
        // The walk reached the controls (the start window has its menu bar's).
        QVERIFY(interactive > 0);
    }

    void tabReachesEveryControlInReadingOrder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("page"); // the details window's tab shown, or -1
        for (const char* kind : {"result", "about", "update notice", "batch"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << -1;
        // The details window runs once per tab because the controls of a hidden tab are not
        // visible and tabStops() leaves them out.
        for (const int page : {0, 1, 2})
            QTest::addRow("details, tab %d", page) << QStringLiteral("details") << page;
    }

    void tabReachesEveryControlInReadingOrder() {
        QFETCH(QString, kind);
        QFETCH(int, page);
        QWidget* window = openWindow(kind);
        QVERIFY(window);
        if (page >= 0)
            window->findChild<QTabWidget*>()->setCurrentIndex(page);
        QVERIFY(bringToFront(window));
        const QList<QWidget*> stops = tabStops(window);
        QVERIFY(!stops.isEmpty());
        // Starting at the first stop in reading order puts the jump from the last control back to
        // the first at the end of the cycle, where it is not compared.
        QWidget* first = *std::min_element(stops.begin(), stops.end(), readsBefore);
        first->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> cycle = tabCycle(window, int(stops.size()) * 2);
        for (QWidget* stop : stops)
            QVERIFY2(cycle.contains(stop), qPrintable(describe(stop)));
        for (qsizetype i = 1; i < cycle.size(); ++i)
            QVERIFY2(readsBefore(cycle[i - 1], cycle[i]),
                     qPrintable(describe(cycle[i - 1]) + QStringLiteral(" before ") +
                                describe(cycle[i])));
    }

    void tabLeavesTheBatchTableWhereArrowsMove() {
        BatchWindow* window = openBatchWindow();
        QVERIFY(window);
        QVERIFY(bringToFront(window));
        QTableView* table = window->table();
        table->setFocus(Qt::TabFocusReason);
        // openBatchWindow() left the multi-page document current, so the walk is set to row 0;
        // Down then needs a second row to reach.
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), table);
        // Tab changes neither the row nor the pane's document.
        QTest::keyClick(table, Qt::Key_Tab);
        // Qt's table view by default uses Tab to move between cells, which would keep the focus in
        // the table.
        QVERIFY(QApplication::focusWidget() != table);
        QCOMPARE(table->currentIndex().row(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(table->currentIndex().row(), 1);
    }
};

int main(int argc, char** argv) {
    Class1 app(argc, argv, MenuBarPlacement::PerWindow);
    installTranslation(app, QLocale::system().uiLanguages());
    // The launch report at start goes to the stand-in, never to the network.
    paginox::testing::ServiceStandIn service;
    startDesktopProgram(app, {});
    QCoreApplication::processEvents();
    // Windows from the start would otherwise be counted by the first test, where openWindow()
    // wants exactly one.
    qDeleteAll(shownWindows<QWidget>());
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
