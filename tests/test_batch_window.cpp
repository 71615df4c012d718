#include "desktop_program_test.h"
#include "desktop_test_support.h"
#include "document_builder.h"

#include "BatchTableModel.h"
#include "BatchWindow.h"
#include "Class1.h"
#include "Menu.h"
#include "menu_routing.h"

#include <paginox/Window1.h>
#include <paginox/menu_items.h>

#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <fstream>
#include <memory>

using namespace paginox;
using paginox::testing::DocumentBuilder;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::scanStart;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace fs = std::filesystem;

namespace {

const QString cs6Name = QStringLiteral("cs6, \"final\".indd");
const QString oddName = QStringLiteral("tab\tand\nbreak.indd");

QString qPath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A batch window for folder, once its reading has ended.
BatchWindow* readFolder(const fs::path& folder) {
    auto* window = new BatchWindow(qPath(folder), Menu(), App()->menuBarPlacement());
    window->show();
    QSignalSpy finished(window, &BatchWindow::readingFinished);
    if (!finished.wait(20000))
        qWarning("the reading did not end");
    return window;
}

// The names in the table, in its order.
QStringList shownNames(const BatchWindow* window) {
    QStringList names;
    const QAbstractItemModel* shown = window->table()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        names += shown->index(row, BatchTableModel::Name).data().toString();
    return names;
}

int shownRow(const BatchWindow* window, const QString& name) {
    return int(shownNames(window).indexOf(name));
}

void selectRows(BatchWindow* window, const QStringList& names) {
    QItemSelectionModel* selection = window->table()->selectionModel();
    selection->clearSelection();
    for (const QString& name : names)
        selection->select(window->table()->model()->index(shownRow(window, name), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool bringToFront(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// RFC 4180 records: fields split at commas outside quotes, records at CR LF outside quotes.
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record += field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record += field;
            field.clear();
            records += record;
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

} // namespace

class BatchWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const fs::path& top = tree_.path();
        fs::create_directories(top / "sub" / "deeper");
        DocumentBuilder::littleEndian(8)
            .buildRecord(scanStart, 0x01, "8.0.2.413")
            .writeTo(top, cs6Name.toStdString());
        DocumentBuilder::bigEndian(5)
            .buildRecord(scanStart, 0x00, "5.0.4.682")
            .writeTo(top, "b.indd");
        DocumentBuilder::bigEndian(7)
            .buildRecord(scanStart, 0x00, "7.0.4.553")
            .writeTo(top, oddName.toStdString());
        DocumentBuilder::bigEndian(19, 5)
            .taggedBuild(scanStart * 3, 0x01, "19.5.0.84")
            .writeTo(top / "sub", "c.indt");
        DocumentBuilder::littleEndian(10)
            .taggedBuild(scanStart * 2, 0x00, "10.0.0.70")
            .writeTo(top / "sub" / "deeper", "d.indd");
        DocumentBuilder::bigEndian(5).writeTo(top, ".hidden.indd");
        DocumentBuilder::bigEndian(5).writeTo(top, "notes.pdf");
        fs::create_directory_symlink("..", top / "sub" / "loop");
        fs::create_symlink("missing.indd", top / "broken.indd");
    }

    void cleanup() {
        qDeleteAll(shownWindows<QWidget>());
        settle();
    }

    void listsEveryDocumentBeneathTheFolderWithItsFields() {
        BatchWindow* window = readFolder(tree_.path());
        QMap<QString, QStringList> rows;
        const BatchTableModel& model = window->rows();
        for (int i = 0; i < model.rowCount(); ++i) {
            const BatchRow& row = model.row(i);
            rows[row.name] = QStringList{row.folder, row.release, row.edition, row.build};
            QCOMPARE(row.sizeText.isEmpty(), !row.facts);
        }
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[cs6Name],
                 (QStringList{"", "Adobe InDesign CS6", "Windows Edition", "8.0.2.413"}));
        QCOMPARE(rows["b.indd"],
                 (QStringList{"", "Adobe InDesign CS3", "Macintosh Edition", "5.0.4.682"}));
        QCOMPARE(rows[oddName],
                 (QStringList{"", "Adobe InDesign CS5", "Macintosh Edition", "7.0.4.553"}));
        QCOMPARE(rows["c.indt"],
                 (QStringList{"sub", "Adobe InDesign 2024", "Windows Edition", "19.5.0.84"}));
        QCOMPARE(rows["d.indd"], (QStringList{"sub/deeper", "Adobe InDesign CC 2014",
                                              "Macintosh Edition", "10.0.0.70"}));
        // The document that cannot be read is a row with its reason.
        QVERIFY2(rows["broken.indd"][1].startsWith("cannot be read: "),
                 qPrintable(rows["broken.indd"][1]));
        QCOMPARE(model.unreadableCount(), 1);
        QCOMPARE(window->summary()->text(), QStringLiteral("6 documents, 1 could not be read"));
        QVERIFY(window->summary()->isVisible());
        QVERIFY(!window->stopButton()->isVisible());
    }

    void manyDocumentsArriveInSeveralBatchesAndAllOfThem() {
        TemporaryDirectory many;
        const auto document = DocumentBuilder::littleEndian(19).taggedBuild(1000, 1, "19.0.0.151");
        constexpr int count = 1234;
        for (int i = 0; i < count; ++i)
            document.writeTo(many.path(), "doc-" + std::to_string(i) + ".indd");
        BatchWindow* window = readFolder(many.path());
        QCOMPARE(window->rows().rowCount(), count);
        QCOMPARE(window->summary()->text(), QStringLiteral("1,234 documents, 0 could not be read"));
    }

    void sortsVersionsByNumber_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("names");
        const QStringList byRelease{"broken.indd", "b.indd", oddName, cs6Name, "d.indd", "c.indt"};
        QTest::newRow("release, ascending")
            << int(BatchTableModel::Release) << int(Qt::AscendingOrder) << byRelease;
        QStringList descending = byRelease;
        std::reverse(descending.begin(), descending.end());
        QTest::newRow("release, descending")
            << int(BatchTableModel::Release) << int(Qt::DescendingOrder) << descending;
        QTest::newRow("build, ascending")
            << int(BatchTableModel::Build) << int(Qt::AscendingOrder) << byRelease;
        QTest::newRow("folder, then name as shown")
            << int(BatchTableModel::Name) << int(Qt::AscendingOrder)
            << QStringList{"b.indd", "broken.indd", "c.indt", cs6Name, "d.indd", oddName};
    }

    void sortsVersionsByNumber() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, names);
        BatchWindow* window = readFolder(tree_.path());
        window->table()->sortByColumn(column, Qt::SortOrder(order));
        QCOMPARE(shownNames(window), names);
    }

    void filterMatchesAnyColumn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name") << "FINAL" << QStringList{cs6Name};
        QTest::newRow("folder") << "deeper" << QStringList{"d.indd"};
        QTest::newRow("release") << "cc 2014" << QStringList{"d.indd"};
        QTest::newRow("edition") << "windows" << QStringList{cs6Name, "c.indt"};
        QTest::newRow("build") << "19.5.0" << QStringList{"c.indt"};
        QTest::newRow("reason") << "cannot be read" << QStringList{"broken.indd"};
        QTest::newRow("nothing") << "no such text" << QStringList{};
    }

    void filterMatchesAnyColumn() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        BatchWindow* window = readFolder(tree_.path());
        window->table()->sortByColumn(BatchTableModel::Release, Qt::DescendingOrder);
        QTest::keyClicks(window->filterBox(), text);
        QTRY_COMPARE(shownNames(window).size(), names.size());
        QStringList expected = names;
        QStringList shown = shownNames(window);
        expected.sort();
        shown.sort();
        QCOMPARE(shown, expected);
        window->filterBox()->clear();
        QTRY_COMPARE(shownNames(window).size(), 6);
    }

    void copyPutsTheSelectedRowsOnTheClipboardInTheTableOrder() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        QAction* copy = findMenuItem(Menu(), QStringLiteral("clcopy"));
        QVERIFY(!copy->isEnabled());
        window->table()->sortByColumn(BatchTableModel::Build, Qt::DescendingOrder);
        selectRows(window, {"b.indd", oddName, "c.indt"});
        // Available as soon as rows are selected, shortcut included.
        QVERIFY(copy->isEnabled());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window->table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("c.indt\tAdobe InDesign 2024\tWindows Edition\t19.5.0.84\n"
                                "tab\uFFFDand\uFFFDbreak.indd\tAdobe InDesign CS5\tMacintosh "
                                "Edition\t7.0.4.553\n"
                                "b.indd\tAdobe InDesign CS3\tMacintosh Edition\t5.0.4.682"));
        window->table()->selectionModel()->clearSelection();
        QVERIFY(!copy->isEnabled());
    }

    void openingARowShowsItsResultWindowWhoseCopyLineIsTheRows_data() {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("Return") << false;
        QTest::newRow("double-click") << true;
    }

    void openingARowShowsItsResultWindowWhoseCopyLineIsTheRows() {
        QFETCH(bool, byDoubleClick);
        App()->openBatchWindow(qPath(tree_.path() / "sub"));
        const QList<BatchWindow*> windows = shownWindows<BatchWindow>();
        QCOMPARE(windows.size(), 1);
        BatchWindow* window = windows.first();
        QSignalSpy finished(window, &BatchWindow::readingFinished);
        QVERIFY(finished.wait(20000));
        QVERIFY(bringToFront(window));
        const QModelIndex row = window->table()->model()->index(shownRow(window, "d.indd"), 0);
        window->table()->setCurrentIndex(row);
        selectRows(window, {"d.indd"});
        window->_clcopy_Action();
        const QString batchLine = QGuiApplication::clipboard()->text();

        if (byDoubleClick) {
            const QPoint centre = window->table()->visualRect(row).center();
            // As a user's double-click: a click, then the second press.
            QTest::mouseClick(window->table()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(window->table()->viewport(), Qt::LeftButton, {}, centre);
        } else {
            QTest::keyClick(window->table(), Qt::Key_Return);
        }
        QTRY_COMPARE(shownWindows<Window1>().size(), 1);
        Window1* result = shownWindows<Window1>().first();
        QCOMPARE(result->windowTitle(), QStringLiteral("d.indd"));
        result->_clcopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), batchLine);
    }

    void exportWritesAllRowsInTheTableOrderAsCsv() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        QVERIFY(findMenuItem(Menu(), QStringLiteral("exportRows"))->isEnabled());
        window->table()->sortByColumn(BatchTableModel::Release, Qt::DescendingOrder);
        // Rows hidden by the filter are written all the same.
        QTest::keyClicks(window->filterBox(), "cs6");
        QTRY_COMPARE(shownNames(window).size(), 1);

        TemporaryDirectory out;
        const QString file = qPath(out.path() / "rows.csv");
        ModalDialogCatcher<QFileDialog> save([&](QFileDialog* dialog) {
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(!routeMenuCommand(QStringLiteral("exportRows")));
        QVERIFY(save.caught);

        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> records = parseCsv(QString::fromUtf8(bytes.mid(3)));
        QCOMPARE(records.size(), 7);
        QCOMPARE(records[0], (QStringList{"path", "name", "release", "edition", "build", "major",
                                          "minor", "platform", "size", "modified"}));
        QStringList names;
        for (const QStringList& record : records.mid(1)) {
            QCOMPARE(record.size(), 10);
            names += record[1];
            QCOMPARE(fs::path(record[0].toStdString()).filename().string(),
                     record[1].toStdString());
        }
        QCOMPARE(names,
                 (QStringList{"c.indt", "d.indd", cs6Name, oddName, "b.indd", "broken.indd"}));
        const QFileInfo cs6(qPath(tree_.path() / cs6Name.toStdString()));
        QCOMPARE(records[3], (QStringList{cs6.absoluteFilePath(), cs6Name, "Adobe InDesign CS6",
                                          "Windows Edition", "8.0.2.413", "8", "0", "windows",
                                          QString::number(cs6.size()),
                                          cs6.lastModified().toUTC().toString(Qt::ISODate)}));
        QVERIFY(records[6][2].startsWith("cannot be read: "));
        QCOMPARE(records[6].mid(3, 5), QStringList(5, QString()));
    }

    void stopEndsTheReadingAndSaysSo() {
        TemporaryDirectory big;
        // Documents read to their end, slow enough to read that the reading is still going
        // when the user stops it: full of tags that come close to build records. Their bytes
        // are written out, since holes would be passed over at once.
        std::string nearMisses;
        while (nearMisses.size() < 1024 * 1024)
            nearMisses += "\x0A@19.0.0.15:";
        for (int i = 0; i < 16; ++i) {
            const fs::path path = DocumentBuilder::littleEndian(19).writeTo(
                big.path(), "big-" + std::to_string(i) + ".indd");
            std::ofstream out(path, std::ios::binary | std::ios::app);
            for (int m = 0; m < 16; ++m)
                out << nearMisses;
        }
        auto* window = new BatchWindow(qPath(big.path()), Menu(), App()->menuBarPlacement());
        QSignalSpy finished(window, &BatchWindow::readingFinished);
        window->show();
        QVERIFY(window->stopButton()->isVisible());
        QCOMPARE(window->stopButton()->shortcut(), QKeySequence(Qt::Key_Escape));
        window->stopButton()->click();
        QVERIFY(finished.count() == 1 || finished.wait(5000));
        const int rows = window->rows().rowCount();
        QVERIFY2(rows < 16, qPrintable(QString::number(rows)));
        QVERIFY2(window->summary()->text().startsWith("Stopped after " + QString::number(rows)),
                 qPrintable(window->summary()->text()));
        QVERIFY(!window->stopButton()->isVisible());
        QVERIFY(!window->progress()->isVisible());
        // Nothing arrives after the end.
        QTest::qWait(300);
        QCOMPARE(window->rows().rowCount(), rows);
    }

    void aFolderDroppedOnAWindowOpensABatchWindow() {
        auto* result = new Window1(Menu(), App()->menuBarPlacement());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(qPath(tree_.path() / "sub"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(result, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(result, &drop);
        QTRY_COMPARE(shownWindows<BatchWindow>().size(), 1);
        BatchWindow* window = shownWindows<BatchWindow>().first();
        QCOMPARE(window->windowTitle(), QStringLiteral("sub"));
        QTRY_COMPARE(window->rows().rowCount(), 2);
    }

private:
    TemporaryDirectory tree_;
};

int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<BatchWindowTest>(argc, argv);
}

#include "test_batch_window.moc"
