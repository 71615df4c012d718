// Every window of the program on a small laptop screen and on a full-HD screen at twice the
// scale: CTest runs this twice, each time with an offscreen screen of that size.
#include "desktop_program_test.h"
#include "desktop_test_support.h"
#include "xmp_fixture.h"

#include "BatchTableModel.h"
#include "BatchWindow.h"
#include "Class1.h"
#include "DetailsReading.h"
#include "Menu.h"
#include "StartWindow.h"
#include "Window2.h"

#include <paginox/DetailsWindow.h>
#include <paginox/PagePreviewView.h>
#include <paginox/UpdateWin.h>
#include <paginox/Window1.h>
#include <paginox/document_details.h>

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>

using namespace paginox;
using paginox::testing::detailedPacket;
using paginox::testing::document2024;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace fs = std::filesystem;

namespace {

QString qPath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    TemporaryDirectory directory_;
    fs::path document_;

    // The window named which, shown as the program shows it.
    QWidget* openWindow(const QString& which) {
        if (which == "result") {
            App()->VersionCheck(qPath(document_));
            return shownWindows<Window1>().value(0);
        }
        if (which == "About")
            return paginox::Window2();
        if (which == "update") {
            auto* window = new UpdateWin;
            window->show();
            return window;
        }
        if (which == "start") {
            auto* window = new StartWindow(Menu());
            window->show();
            return window;
        }
        if (which == "batch") {
            App()->openBatchWindow(qPath(directory_.path()));
            auto* window = shownWindows<BatchWindow>().value(0);
            if (window)
                QSignalSpy(window, &BatchWindow::readingFinished).wait(20000);
            return window;
        }
        App()->showDetails(document_, std::get<DocumentFacts>(inspectDocument(document_)));
        auto* window = shownWindows<DetailsWindow>().value(0);
        if (window && !window->isFilled())
            QSignalSpy(window, &DetailsWindow::filled).wait(10000);
        return window;
    }

private slots:
    void initTestCase() {
        // The screen CTest asked for, not the offscreen platform's default.
        const QSize expected = QSize(qEnvironmentVariableIntValue("PAGINOX_TEST_SCREEN_WIDTH"),
                                     qEnvironmentVariableIntValue("PAGINOX_TEST_SCREEN_HEIGHT"));
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), expected);
        // A document with a large preview, lists longer than the window and a link found at a
        // path far wider than the screen.
        const fs::path deep = directory_.path() / std::string(120, 'd') / std::string(120, 'e');
        fs::create_directories(deep / "Links");
        std::ofstream(deep / "Links" / "photo one.psd") << "picture";
        document_ = document2024(detailedPacket({{512, 512}, {400, 300}}))
                        .pad()
                        .writeTo(deep, "a document whose name is long enough to wrap.indd");
    }

    void cleanup() {
        qDeleteAll(shownWindows<QWidget>());
        settle();
        detailsPool().waitForDone();
    }

    void everyWindowOpensWithinTheScreenAndCanBeMadeToFitIt_data() {
        QTest::addColumn<QString>("which");
        for (const char* which : {"result", "About", "update", "start", "batch", "details"})
            QTest::newRow(which) << QString::fromLatin1(which);
    }

    void everyWindowOpensWithinTheScreenAndCanBeMadeToFitIt() {
        QFETCH(QString, which);
        QWidget* window = openWindow(which);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(sizeText(window->frameGeometry().size()) + " on " +
                            sizeText(screen.size())));
        // Not held larger than the screen by what it holds.
        const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
        QVERIFY2(smallest.width() <= screen.width() && smallest.height() <= screen.height(),
                 qPrintable(sizeText(smallest) + " on " + sizeText(screen.size())));
    }

    // On a 1280x800 screen a batch window of documents opens its details pane beside a table
    // whose columns that answer show without scrolling sideways; a smaller screen leaves the
    // pane closed.
    void batchWindowOpensItsPaneOnlyBesideEveryColumn() {
        TemporaryDirectory folder;
        document2024(detailedPacket({})).pad().writeTo(folder.path(), "brochure.indd");
        App()->openBatchWindow(qPath(folder.path()));
        auto* window = shownWindows<BatchWindow>().value(0);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const bool roomy = window->screen()->availableGeometry().width() >= 1280;
        QCOMPARE(window->isPaneOpen(), roomy);
        QTableView* table = window->table();
        // Release, Edition, Build and Preflight show whole; Size and Modified may need a scroll.
        if (roomy)
            QTRY_VERIFY(table->columnViewportPosition(BatchTableModel::Preflight) +
                            table->columnWidth(BatchTableModel::Preflight) <=
                        table->viewport()->width());
    }

    // Names of 90 characters give up their width, their middle elided, so that on a 1280x800
    // screen with the pane open the columns that answer show whole; on a smaller screen they
    // are reached by scrolling sideways.
    void batchWindowKeepsTheAnswerInSightBesideLongNames() {
        TemporaryDirectory folder;
        fs::create_directory(folder.path() / "proofs");
        const std::string longName =
            "Annual report 2023 - financial statements and notes - revised after auditor review";
        document2024(detailedPacket({})).pad().writeTo(folder.path(), longName + " v3.indd");
        document2024(detailedPacket({})).pad().writeTo(folder.path(), longName + " v4.indt");
        document2024(detailedPacket({})).pad().writeTo(folder.path() / "proofs", "short.indd");
        App()->openBatchWindow(qPath(folder.path()));
        auto* window = shownWindows<BatchWindow>().value(0);
        QVERIFY(window);
        QVERIFY(QSignalSpy(window, &BatchWindow::readingFinished).wait(20000));
        window->setPaneOpen(true);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTableView* table = window->table();
        QCOMPARE(QString::fromStdString(longName + " v3.indd").size(), 90);
        // Kind and Folder show too.
        QVERIFY(!table->isColumnHidden(BatchTableModel::Kind));
        QVERIFY(!table->isColumnHidden(BatchTableModel::Folder));
        const int name = table->columnWidth(BatchTableModel::Name);
        QVERIFY2(name < table->fontMetrics().horizontalAdvance(QString::fromStdString(longName)),
                 qPrintable(QString::number(name)));
        const bool roomy = window->screen()->availableGeometry().width() >= 1280;
        for (int column : {BatchTableModel::Release, BatchTableModel::Edition,
                           BatchTableModel::Build, BatchTableModel::Preflight}) {
            const QString where = table->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(table->columnWidth(column) >=
                         static_cast<QAbstractItemView*>(table)->sizeHintForColumn(column),
                     qPrintable(where));
            const int end = table->columnViewportPosition(column) + table->columnWidth(column);
            if (roomy)
                QTRY_VERIFY2(end <= table->viewport()->width(), qPrintable(where));
            else
                QVERIFY2(end <=
                             table->viewport()->width() + table->horizontalScrollBar()->maximum(),
                         qPrintable(where));
        }
    }

    void theDetailsWindowsTabsGetTheirShareAndEveryColumnCanBeRead() {
        // The details arrive once the window has been laid out, as they do for a large
        // document.
        const auto facts = std::get<DocumentFacts>(inspectDocument(document_));
        auto* window = new DetailsWindow(Menu(), App()->menuBarPlacement(), document_, facts);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        window->showDetails(std::get<DocumentDetails>(readDocumentDetails(document_, facts)));
        // The upper part scrolls rather than pushing the tabs away.
        QScrollArea* upper = window->upperPart();
        const int content = window->previews()->picture()->pixmap().height();
        QVERIFY2(upper->height() <= window->tabs()->height() * 2 &&
                     upper->height() >= std::min(content, window->height() * 2 / 5),
                 qPrintable(QStringLiteral("%1 of %2").arg(upper->height()).arg(content)));
        // The first page and its tabs show whole, without scrolling.
        PagePreviewView* previews = window->previews();
        QVERIFY(previews->pages()->isVisible());
        QCOMPARE(upper->verticalScrollBar()->value(), 0);
        for (QWidget* part :
             {static_cast<QWidget*>(previews->picture()), static_cast<QWidget*>(previews->pages())})
            QTRY_VERIFY2(upper->viewport()->rect().contains(
                             QRect(part->mapTo(upper->viewport(), QPoint()), part->size())),
                         qPrintable(part->objectName()));
        const int rowHeight = window->fontList()->fontMetrics().height();
        QVERIFY2(window->tabs()->currentWidget()->height() > 6 * rowHeight,
                 qPrintable(QString::number(window->tabs()->currentWidget()->height())));
        // Its values wrap, so what it needs depends on its width.
        QWidget* inner = upper->widget();
        const int needed = inner->hasHeightForWidth() ? inner->heightForWidth(inner->width())
                                                      : inner->sizeHint().height();
        QTRY_VERIFY2(upper->verticalScrollBar()->maximum() + upper->viewport()->height() >= needed,
                     qPrintable(QString::number(needed)));

        for (QTreeWidget* list :
             {window->buildList(), window->historyList(), window->fontList(), window->linkList()}) {
            // The builds and the history share the first tab.
            const int tab = window->tabs()->indexOf(list);
            window->tabs()->setCurrentIndex(tab < 0 ? 0 : tab);
            QTRY_VERIFY(list->isVisible());
            const QHeaderView* titles = list->header();
            for (int column = 0; column < titles->count(); ++column) {
                const QString where =
                    list->objectName() + QStringLiteral(", column %1").arg(column);
                QVERIFY2(list->columnWidth(column) >=
                             static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column),
                         qPrintable(where));
                QVERIFY2(list->columnWidth(column) >= titles->sectionSizeHint(column),
                         qPrintable(where));
            }
            // The columns fill the list, and those past its right edge can be scrolled to.
            const int reach = list->viewport()->width() + list->horizontalScrollBar()->maximum();
            QVERIFY2(titles->length() >= list->viewport()->width(), qPrintable(list->objectName()));
            QVERIFY2(titles->length() <= reach, qPrintable(list->objectName()));
        }
        // The link found at its long path is wider than the list: it scrolls sideways.
        QVERIFY(window->linkList()->horizontalScrollBar()->maximum() > 0);
    }
};

int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<WindowFitTest>(argc, argv);
}

#include "test_window_fit.moc"
