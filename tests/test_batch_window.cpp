/*
 * Tests the batch window from outside, through its widgets, menu commands, clipboard and written
 * files, against a small folder tree of built documents. The tree is made once and shared by the
 * tests; a test that needs other contents fills a temporary folder of its own. A typical test
 * opens a window with readFolder(), which runs the event loop until the reading has ended, then
 * types, clicks or routes a command and compares what the table, summary, pane or file holds.
 * Reading, filtering and layout can finish later than the call that causes them, so such results
 * are awaited with signal spies or the QTRY macros. After each test, cleanup() deletes the windows
 * and clears the settings, so that no pane choice carries over to the next one.
 */
#include "desktop_program_test.h"
#include "desktop_test_support.h"
#include "document_builder.h"
#include "xmp_fixture.h"

#include "BatchTableModel.h"
#include "BatchWindow.h"
#include "Class1.h"
#include "DetailsReading.h"
#include "FilterBox.h"
#include "Menu.h"
#include "menu_routing.h"

#include <paginox/DetailsPane.h>
#include <paginox/DetailsWindow.h>
#include <paginox/ElidedLabel.h>
#include <paginox/PagePreviewView.h>
#include <paginox/ReportSaving.h>
#include <paginox/Window1.h>
#include <paginox/control_design.h>
#include <paginox/details_texts.h>
#include <paginox/menu_items.h>

#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QThreadPool>
#include <QToolButton>
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QScreen>
#include <QSplitter>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

using namespace paginox;
using paginox::testing::bringToFront;
using paginox::testing::DocumentBuilder;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::scanStart;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace fs = std::filesystem;

namespace {

// The comma and the quotes make this name need quoting in CSV; the tab and the line break in the
// next one would split a tab-separated line or a line of the report. Export, copy and report tests
// rely on these characters, so changing a name weakens them.
const QString cs6Name = QStringLiteral("cs6, \"final\".indd");
const QString oddName = QStringLiteral("tab\tand\nbreak.indd");
// The tree's documents in the folder walk's order: by path, each folder's names by their bytes.
const QStringList walkOrder{"b.indd", "broken.indd", cs6Name, "c.indt", "d.indd", oddName};

// Goes through std::string, so the names must be valid UTF-8, which is what fromStdString()
// expects.
QString qPath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A batch window for folder, once its reading has ended.
BatchWindow* readFolder(const fs::path& folder) {
    // The window is handed out without an owner: a test may delete it, otherwise cleanup() does.
    // The spy is attached after show(), so the wait depends on readingFinished coming from the
    // event loop and not from within show(). A timeout only prints a warning and the window is
    // returned all the same, which leaves it to the caller's comparisons to fail.
    auto* window = new BatchWindow(qPath(folder), Menu(), App()->menuBarPlacement());
    window->show();
    QSignalSpy finished(window, &BatchWindow::readingFinished);
    if (!finished.wait(20000))
        qWarning("the reading did not end");
    return window;
}

// The names in the table, in its order.
QStringList shownNames(const BatchWindow* window) {
    // Goes through the view's model, so the result follows the current sorting and filter; the
    // names of all rows, whatever the table shows, come from window->rows() instead.
    QStringList names;
    const QAbstractItemModel* shown = window->table()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        names += shown->index(row, BatchTableModel::Name).data().toString();
    return names;
}

// The names of the model's rows, in its order.
QStringList modelNames(const BatchTableModel& model) {
    // Reads the rows straight from the model, with no view or filter between, for tests that look
    // at the order in which the model itself keeps them.
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names += model.row(row).name;
    return names;
}

int shownRow(const BatchWindow* window, const QString& name) {
    // Gives -1 for a name that is not shown, and a model index made from that is invalid. The
    // number holds only until the next sort or filter, so it is looked up afresh right before each
    // use.
    return int(shownNames(window).indexOf(name));
}

void selectRows(BatchWindow* window, const QStringList& names) {
    QItemSelectionModel* selection = window->table()->selectionModel();
    // Clearing first makes the selection exactly the given names. The Select flag then adds row
    // after row, where ClearAndSelect would keep just the last one. The current index is left
    // alone by this; a test that needs it moved sets it separately.
    selection->clearSelection();
    for (const QString& name : names)
        selection->select(window->table()->model()->index(shownRow(window, name), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The relative luminance and contrast ratio of WCAG 2.
double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        // Undoes the sRGB transfer curve for one channel from 0 to 1: dark values lie on a
        // straight segment, the rest on a power curve. White gives 1 in each channel, and as the
        // three weights below add up to 1, its luminance is 1; black gives 0.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    // The lighter colour goes on top of the fraction, so the order of the arguments does not
    // matter and the result is at least 1. White on black gives 1.05 / 0.05 = 21; a colour on
    // itself gives 1.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette() {
    // Only the roles set here are dark; the others keep what a default QPalette holds.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    return dark;
}

// A file dialog's answer: save to file.
ModalDialogCatcher<QFileDialog> savingTo(const QString& file) {
    // The handler runs when the dialog is up, long after this function has returned, hence file is
    // captured by value. The catcher has to be alive before the command that opens the dialog, as
    // a modal dialog blocks the caller until it is answered.
    return ModalDialogCatcher<QFileDialog>([file](QFileDialog* dialog) {
        dialog->selectFile(file);
        // accept() is protected in QFileDialog but public in QDialog; the cast reaches it, and the
        // call is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// RFC 4180 records: fields split at commas outside quotes, records at CR LF outside quotes.
QList<QStringList> parseCsv(const QString& text) {
    // A small state machine with quoted as its only state. The field "cs6, ""final"".indd", quotes
    // included, comes out as cs6, "final".indd: the comma inside the quotes does not split it and
    // each doubled quote becomes one. A record is added only at its CR LF, so a last line without
    // one is left out of the result, and a test that counts records notices it.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be tried before the closing one, since both start with the
            // same character. The index is moved on here so that the second quote of the pair is
            // not read again as the end of the field.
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
            // Steps over the LF, which would otherwise begin the next record's first field.
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// Chooses File ▸ Export, answers the save dialog with file and returns the CSV records written
// there, after the byte order mark; none when anything fails.
QList<QStringList> exportedRecords(const QString& file) {
    // The catcher is set up before the command is routed, because the save dialog opens and is
    // answered within that call.
    auto save = savingTo(file);
    // Goes on only when routeMenuCommand() gives a false value and the dialog was really caught.
    // Callers need no check of their own for a failure: the empty list makes their comparison of
    // records or names fail.
    if (routeMenuCommand(QStringLiteral("exportRows")) || !save.caught)
        return {};
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = written.readAll();
    // The three bytes of the UTF-8 byte order mark are required, not just tolerated: a file
    // without them counts as a failed export. They are cut off before parsing, or they would stick
    // to the first header field, path.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {};
    return parseCsv(QString::fromUtf8(bytes.mid(3)));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with cleanup() after each test
// and after each row of a _data slot. Since the class has Q_OBJECT and is defined in a .cpp file,
// the .moc include at the end of the file is needed to compile its meta-object.
class BatchWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Builds the tree that walkOrder describes: six entries that must be listed, among them a
    // template and a link that leads nowhere, and three that must not be. Counts and names
    // throughout the tests rest on this, so a new entry here changes summaries, filter results and
    // export records.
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
        // Byte order and edition are crossed on purpose of the check below: this big-endian
        // document is expected as Windows Edition and the little-endian d.indd as Macintosh
        // Edition. The expected edition follows the 0x01 or 0x00 passed with the build, not the
        // byte order.
        DocumentBuilder::bigEndian(19, 5)
            .taggedBuild(scanStart * 3, 0x01, "19.5.0.84")
            .writeTo(top / "sub", "c.indt");
        DocumentBuilder::littleEndian(10)
            .taggedBuild(scanStart * 2, 0x00, "10.0.0.70")
            .writeTo(top / "sub" / "deeper", "d.indd");
        // A hidden file and a file with a foreign extension: neither may turn up as a row, which
        // the expected six rows confirm.
        DocumentBuilder::bigEndian(5).writeTo(top, ".hidden.indd");
        DocumentBuilder::bigEndian(5).writeTo(top, "notes.pdf");
        // The link's target is relative to sub, so it leads back to the top folder. A walk that
        // followed it would list the tree again beneath sub/loop.
        fs::create_directory_symlink("..", top / "sub" / "loop");
        // A link whose target does not exist: the entry is found by the walk but opening it fails
        // with ENOENT, which gives the one unreadable row.
        fs::create_symlink("missing.indd", top / "broken.indd");
    }

    void cleanup() {
        // A failed QVERIFY or QCOMPARE returns from its test at once, so deleting windows here
        // also covers tests that stopped halfway. The settings are cleared after the windows are
        // gone, so that nothing a window might store on its way out is left behind.
        qDeleteAll(shownWindows<QWidget>());
        settle();
        // Each test starts as on a first run, with no choice of the pane remembered.
        QSettings(QStringLiteral("paginox-desk"), QStringLiteral("paginox-desk")).clear();
    }

    void listsEveryDocumentBeneathTheFolderWithItsFields() {
        BatchWindow* window = readFolder(tree_.path());
        // Keyed by name, as the order of rows is another test's matter. Two rows of the same name
        // would fall together in this map; the summary's counts, 4 + 1 + 1 = 6, are what would
        // show a row listed twice.
        QMap<QString, QStringList> rows;
        const BatchTableModel& model = window->rows();
        for (int i = 0; i < model.rowCount(); ++i) {
            const BatchRow& row = model.row(i);
            rows[row.name] = QStringList{row.folder, row.release, row.edition, row.build};
            // The size is shown exactly where facts were read: a row without facts must have an
            // empty size text, a row with facts a filled one.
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
        // The document that cannot be read is a row with its reason, in the window's language
        // but for the system's own words.
        QCOMPARE(rows["broken.indd"][1], QStringLiteral("読み込めません：") +
                                             QString::fromLocal8Bit(std::strerror(ENOENT)));
        QCOMPARE(model.unreadableCount(), 1);
        // Each file counted once, by its kind.
        QCOMPARE(window->summary()->text(),
                 QStringLiteral("書類 4 件、テンプレート 1 件、読めなかったもの 1 件"));
        QVERIFY(window->summary()->isVisible());
        // Stop is there only while something can be stopped; once the reading has ended the
        // summary stands alone.
        QVERIFY(!window->stopButton()->isVisible());
    }

    void manyDocumentsArriveInSeveralBatchesAndAllOfThem() {
        TemporaryDirectory many;
        // Built once and written 1,234 times under different names, which keeps the setup cheap.
        // The count has four digits so that the summary's thousands separator is tested too.
        const auto document = DocumentBuilder::littleEndian(19).taggedBuild(1000, 1, "19.0.0.151");
        constexpr int count = 1234;
        for (int i = 0; i < count; ++i)
            document.writeTo(many.path(), "doc-" + std::to_string(i) + ".indd");
        BatchWindow* window = readFolder(many.path());
        QCOMPARE(window->rows().rowCount(), count);
        // No template was found, so the summary leaves that part out, while the unreadable count
        // appears even at 0.
        QCOMPARE(window->summary()->text(), QStringLiteral("書類 1,234 件、読めなかったもの 0 件"));
    }

    // Supplies column, order and expected names. The values are cast to int because a cell's type
    // has to match its column's declared type exactly, and the test turns the order back into
    // Qt::SortOrder.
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
        // Sorting by name means the walk's order by path, not by the bare name: the tab name
        // stands last because the folder sub comes before it, taking c.indt and d.indd along.
        QTest::newRow("name: the walk's order")
            << int(BatchTableModel::Name) << int(Qt::AscendingOrder) << walkOrder;
    }

    // One body for both directions and three columns; the names are compared as a list, so the
    // position of the unreadable row is checked as well.
    void sortsVersionsByNumber() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, names);
        BatchWindow* window = readFolder(tree_.path());
        window->table()->sortByColumn(column, Qt::SortOrder(order));
        QCOMPARE(shownNames(window), names);
    }

    void rowsTakeTheWalksOrderWhateverOrderTheyArriveIn() {
        // No such folder needs to exist: the model is given results directly, without a window, a
        // walk or a reading thread. The tester listens to the model's signals and reports a test
        // failure when rows are inserted inconsistently with them.
        const fs::path top = "/top";
        BatchTableModel model(top);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Each path becomes a failed reading, which is enough to make a row with a name and a
        // place. Every call is one batch, and the order within it is the order of arrival, not the
        // order expected in the model.
        const auto arrive = [&](std::initializer_list<const char*> paths) {
            std::vector<ReadDocument> batch;
            for (const char* path : paths)
                batch.push_back(
                    {top / path, InspectionFailure{"cannot be read: gone"}, std::nullopt});
            model.append(std::move(batch));
        };
        // As the workers hand them out when the first documents of the walk take longest.
        arrive({"sub/deeper/d.indd", "z.indd"});
        QCOMPARE(modelNames(model), (QStringList{"d.indd", "z.indd"}));
        // These three have to be inserted at different places, not appended: b.indd goes before
        // everything, c.indt before d.indd as c sorts before deeper within sub, and e.indd between
        // the two rows already there.
        arrive({"sub/c.indt", "b.indd", "sub/deeper/e.indd"});
        QCOMPARE(modelNames(model),
                 (QStringList{"b.indd", "c.indt", "d.indd", "e.indd", "z.indd"}));
        // A folder that could not be listed stands where its documents would; names go by
        // their bytes, capitals first.
        arrive({"y.indd", "sub/locked", "a.indd", "B.indd"});
        QCOMPARE(modelNames(model), (QStringList{"B.indd", "a.indd", "b.indd", "c.indt", "d.indd",
                                                 "e.indd", "locked", "y.indd", "z.indd"}));
        // All the rows come from failures, 2 + 3 + 4 = 9 over the three batches, so the count must
        // add up across calls.
        QCOMPARE(model.unreadableCount(), 9);
    }

    void rowsAreInTheWalksOrderUntilSortedAndNameGivesItBack() {
        BatchWindow* window = readFolder(tree_.path());
        QCOMPARE(shownNames(window), walkOrder);
        // Sorting by another column first, and checking that the order really changed, keeps the
        // last comparison from passing just because nothing was ever sorted.
        window->table()->sortByColumn(BatchTableModel::Release, Qt::AscendingOrder);
        QVERIFY(shownNames(window) != walkOrder);
        // A click on Name's title, as the user sorts.
        QHeaderView* titles = window->table()->horizontalHeader();
        // A header gets its mouse events through its viewport, so the click goes there. The x
        // position starts from where the Name section lies at the moment, five pixels in, and y is
        // half the title's height. As Release was the sorted column, the first click on Name sorts
        // ascending.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(BatchTableModel::Name) + 5,
                                 titles->height() / 2));
        QCOMPARE(titles->sortIndicatorSection(), int(BatchTableModel::Name));
        QCOMPARE(shownNames(window), walkOrder);
    }

    // The program runs here without a translation, as on a Japanese desktop.
    void columnTitlesAndControlsAreInJapaneseOnAJapaneseDesktop() {
        // The texts are there from construction, so the window is neither shown nor read to its
        // end. For that reason the test deletes it itself instead of leaving it to cleanup(),
        // which goes by shownWindows().
        auto* window = new BatchWindow(qPath(tree_.path()), Menu(), App()->menuBarPlacement());
        QStringList titles;
        for (int column = 0; column < BatchTableModel::ColumnCount; ++column)
            titles += window->table()->model()->headerData(column, Qt::Horizontal).toString();
        // Compared as one list, the titles also fix the order and number of the columns.
        QCOMPARE(titles, (QStringList{"名前", "フォルダ", "種類", "リリース", "エディション",
                                      "ビルド", "印刷前チェック", "サイズ", "変更日"}));
        QCOMPARE(window->filterBox()->placeholderText(), QStringLiteral("絞り込み"));
        QCOMPARE(window->stopButton()->text(), QStringLiteral("中止"));
        delete window;
    }

    void opensNoLargerThanTheScreenWithRowsAsHighAsTheFontNeeds() {
        BatchWindow* window = readFolder(tree_.path());
        const QRect screen = window->screen()->availableGeometry();
        // frameGeometry() counts the window's frame and title bar in, and availableGeometry()
        // leaves out panels, so the whole window has to fit where the user can reach it.
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QTableView* table = window->table();
        QVERIFY2(table->rowHeight(0) < 2 * table->fontMetrics().height(),
                 qPrintable(QString::number(table->rowHeight(0))));
        // The columns fill the table's width, whatever the window's: Name takes what is left.
        window->resize(1400, window->height());
        // The header is laid out again by events after resize(), so the widths are awaited. Equal
        // lengths mean neither a gap at the right edge nor a need to scroll sideways.
        QTRY_COMPARE(table->horizontalHeader()->length(), table->viewport()->width());
        const int name = table->columnWidth(BatchTableModel::Name);
        window->resize(1500, window->height());
        // The window grows from 1400 to 1500, and all 100 pixels must go to Name. Were another
        // column to take a share, Name would come out narrower than that.
        QTRY_COMPARE(table->columnWidth(BatchTableModel::Name), name + 100);
    }

    // Each text is found in a different column and in another case than the cell's where it has
    // letters to vary, such as FINAL for final. The reason of an unreadable row is searched as
    // well; its words are the system's own, so this row needs them in English.
    void filterMatchesAnyColumn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name") << "FINAL" << QStringList{cs6Name};
        QTest::newRow("folder") << "deeper" << QStringList{"d.indd"};
        QTest::newRow("release") << "cc 2014" << QStringList{"d.indd"};
        QTest::newRow("edition") << "windows" << QStringList{cs6Name, "c.indt"};
        QTest::newRow("build") << "19.5.0" << QStringList{"c.indt"};
        QTest::newRow("reason") << "no such file" << QStringList{"broken.indd"};
        QTest::newRow("nothing") << "no such text" << QStringList{};
    }

    void filterMatchesAnyColumn() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        BatchWindow* window = readFolder(tree_.path());
        // A sort is in force while the filter works, so that both are tested together.
        window->table()->sortByColumn(BatchTableModel::Release, Qt::DescendingOrder);
        QTest::keyClicks(window->filterBox(), text);
        // The filter may take effect a moment after the keys, so the number of rows is awaited
        // first. It cannot match too early: the table starts with six rows and the expected lists
        // hold two at most. Names are then compared sorted, as the order is not the point here.
        QTRY_COMPARE(shownNames(window).size(), names.size());
        QStringList expected = names;
        QStringList shown = shownNames(window);
        expected.sort();
        shown.sort();
        QCOMPARE(shown, expected);
        window->filterBox()->clear();
        QTRY_COMPARE(shownNames(window).size(), 6);
    }

    // Copy, by its item or its shortcut, takes the selected rows, or every row shown when none
    // is selected.
    void copyPutsTheSelectedRowsOrElseEveryRowShownOnTheClipboardInTheTableOrder() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        QAction* copy = findMenuItem(Menu(), QStringLiteral("clcopy"));
        window->table()->sortByColumn(BatchTableModel::Build, Qt::DescendingOrder);
        // The names are selected in an order different from the table's, so the expected text
        // proves that the copy follows the table and not the clicks.
        selectRows(window, {"b.indd", oddName, "c.indt"});
        QVERIFY(copy->isEnabled());
        // Emptied so that a text left from earlier cannot pass for the result of this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window->table(), Qt::Key_C, Qt::ControlModifier);
        // Four fields a row, separated by tabs, with a line break between rows and none at the
        // end. The tab and the break within a name become U+FFFD; copied as they are, they would
        // turn this one row into extra fields and an extra line.
        const QString threeRows =
            QStringLiteral("c.indt\tAdobe InDesign 2024\tWindows Edition\t19.5.0.84\n"
                           "tab\uFFFDand\uFFFDbreak.indd\tAdobe InDesign CS5\tMacintosh "
                           "Edition\t7.0.4.553\n"
                           "b.indd\tAdobe InDesign CS3\tMacintosh Edition\t5.0.4.682");
        QCOMPARE(QGuiApplication::clipboard()->text(), threeRows);

        window->table()->selectionModel()->clearSelection();
        QVERIFY(copy->isEnabled());
        QTest::keyClick(window->table(), Qt::Key_C, Qt::ControlModifier);
        QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 6);
        // By build: c.indt, d.indd, cs6, oddName, b.indd, then the unreadable one.
        QCOMPARE(lines[0], threeRows.split('\n')[0]);
        // Six lines by descending build put oddName and b.indd at indexes 3 and 4, which are the
        // last two of the three rows copied before.
        QCOMPARE(lines.mid(3, 2), threeRows.split('\n').mid(1));

        // Of the rows a filter leaves, whose selection it dropped.
        selectRows(window, {cs6Name});
        QTest::keyClicks(window->filterBox(), "macintosh");
        QTRY_COMPARE(shownNames(window).size(), 3);
        QVERIFY(!window->table()->selectionModel()->hasSelection());
        // Called directly, since the typing has left the focus to the filter box, where the copy
        // key would concern the box's own text.
        window->_clcopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text().split('\n').size(), 3);
        // Nothing to copy where the filter leaves no row.
        QTest::keyClicks(window->filterBox(), " and more");
        QTRY_COMPARE(shownNames(window).size(), 0);
        QVERIFY(!copy->isEnabled());
    }

    // The first row is current and highlighted as soon as it arrives, whatever order the rows
    // arrive in; Ctrl+Home and Ctrl+End highlight the row they go to.
    void theHighlightedRowIsTheCurrentOneFromTheFirstRowOn() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        QTableView* table = window->table();
        QCOMPARE(table->currentIndex().row(), 0);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows().first().row(), 0);
        // currentRow() has to agree with the table's current index, as other parts of the window,
        // such as the details, speak about this row.
        QCOMPARE(window->currentRow()->name, walkOrder.first());

        // The lambda copies the table pointer and reads the selection afresh at each call, so it
        // can be used after every key press.
        const auto highlighted = [table] {
            QList<int> rows;
            for (const QModelIndex& index : table->selectionModel()->selectedRows())
                rows += index.row();
            return rows;
        };
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Down);
        // Two steps down from row 0. Comparing the whole list shows that the selection moved along
        // and did not grow.
        QCOMPARE(highlighted(), QList<int>{2});
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(table->currentIndex().row(), 0);
        QCOMPARE(highlighted(), QList<int>{0});
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(table->currentIndex().row(), 5);
        QCOMPARE(highlighted(), QList<int>{5});
        // With Shift, they reach out from where the selection began.
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        // The selection began at row 5, where Ctrl+End had put it, so reaching back to row 0 takes
        // in all six rows.
        QCOMPARE(highlighted().size(), 6);
    }

    void openingARowShowsItsResultWindowWhoseCopyLineIsTheRows_data() {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("Return") << false;
        QTest::newRow("double-click") << true;
    }

    void openingARowShowsItsResultWindowWhoseCopyLineIsTheRows() {
        QFETCH(bool, byDoubleClick);
        // Opened through App() and not through readFolder(), so the window is looked up among the
        // shown ones and its end is awaited here. The folder sub holds two documents, c.indt and
        // d.indd.
        App()->openBatchWindow(qPath(tree_.path() / "sub"));
        const QList<BatchWindow*> windows = shownWindows<BatchWindow>();
        QCOMPARE(windows.size(), 1);
        BatchWindow* window = windows.first();
        QSignalSpy finished(window, &BatchWindow::readingFinished);
        QVERIFY(finished.wait(20000));
        QVERIFY(bringToFront(window));
        const QModelIndex row = window->table()->model()->index(shownRow(window, "d.indd"), 0);
        // Return acts on the current row and copy on the selected ones, so both are set to d.indd.
        window->table()->setCurrentIndex(row);
        selectRows(window, {"d.indd"});
        window->_clcopy_Action();
        // Kept before the result window is opened, as its own copy overwrites the clipboard. The
        // two texts must be the same for one document, whichever window they are copied from.
        const QString batchLine = QGuiApplication::clipboard()->text();

        if (byDoubleClick) {
            const QPoint centre = window->table()->visualRect(row).center();
            // As a user's double-click: a click, then the second press.
            QTest::mouseClick(window->table()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(window->table()->viewport(), Qt::LeftButton, {}, centre);
        } else {
            QTest::keyClick(window->table(), Qt::Key_Return);
        }
        // The result window comes up from event handling, so its appearance is awaited before it
        // is asked for.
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
        // A sorting other than the walk's order is set, so that the file can only match if the
        // export follows the table.
        window->table()->sortByColumn(BatchTableModel::Release, Qt::DescendingOrder);

        TemporaryDirectory out;
        const QList<QStringList> records = exportedRecords(qPath(out.path() / "rows.csv"));
        // One header record and six rows. A name whose line break was not quoted would break into
        // more records and change this number.
        QCOMPARE(records.size(), 7);
        QCOMPARE(records[0],
                 (QStringList{"path", "name", "release", "edition", "build", "major", "minor",
                              "platform", "size", "modified", "complete", "kind"}));
        QStringList names;
        for (const QStringList& record : records.mid(1)) {
            QCOMPARE(record.size(), 12);
            names += record[1];
            // Unlike copy, export keeps names as they are, tab and line break included, because
            // quoting protects them. Path and name therefore agree to the byte.
            QCOMPARE(fs::path(record[0].toStdString()).filename().string(),
                     record[1].toStdString());
        }
        QCOMPARE(names,
                 (QStringList{"c.indt", "d.indd", cs6Name, oddName, "b.indd", "broken.indd"}));
        const QFileInfo cs6(qPath(tree_.path() / cs6Name.toStdString()));
        // Index 3 is the header, then c.indt, d.indd and this one. Size and time are taken from
        // the file itself; the time is written in UTC in ISO form, independent of the machine's
        // time zone.
        QCOMPARE(
            records[3],
            (QStringList{cs6.absoluteFilePath(), cs6Name, "Adobe InDesign CS6", "Windows Edition",
                         "8.0.2.413", "8", "0", "windows", QString::number(cs6.size()),
                         cs6.lastModified().toUTC().toString(Qt::ISODate), "true", "document"}));
        // As the window shows it, in its language.
        QCOMPARE(records[6][2],
                 window->table()->model()->index(5, BatchTableModel::Release).data().toString());
        QVERIFY(records[6][2].startsWith(QStringLiteral("読み込めません：")));
        // Edition, build, major, minor and platform, fields 3 to 7, stay empty for a file that
        // could not be read, while the reason stands in the release field.
        QCOMPARE(records[6].mid(3, 5), QStringList(5, QString()));
    }

    void aFilterNarrowsTheSummaryAndTheExportToTheRowsShown() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        window->table()->sortByColumn(BatchTableModel::Release, Qt::DescendingOrder);
        QTest::keyClicks(window->filterBox(), "macintosh");
        QTRY_COMPARE(shownNames(window).size(), 3);
        // With a filter in force each count reads as shown out of all: three of the four documents
        // are Macintosh ones, and neither the template nor the unreadable entry is left.
        QCOMPARE(window->summary()->text(),
                 QStringLiteral("書類 3 / 4 件、テンプレート 0 / 1 件、読めなかったもの 0 / 1 件"));

        TemporaryDirectory out;
        QStringList names;
        for (const QStringList& record : exportedRecords(qPath(out.path() / "shown.csv")))
            names += record[1];
        // The header's own name field comes first, since the header record is part of the result.
        // An export that failed would leave this list empty.
        QCOMPARE(names, (QStringList{"name", "d.indd", oddName, "b.indd"}));

        // Export has nothing to write when the filter leaves no row.
        QTest::keyClicks(window->filterBox(), " and more");
        QTRY_COMPARE(shownNames(window).size(), 0);
        QVERIFY(!findMenuItem(Menu(), QStringLiteral("exportRows"))->isEnabled());
        window->filterBox()->clear();
        // Without a filter the summary returns to plain counts, which shows that the totals were
        // kept and not narrowed along with the rows.
        QTRY_COMPARE(window->summary()->text(),
                     QStringLiteral("書類 4 件、テンプレート 1 件、読めなかったもの 1 件"));
    }

    // Save Report writes the rows shown in the table's order; Stop on its progress leaves no file
    // and says so beside the window.
    void saveReportWritesTheRowsShownAndItsStopLeavesNoFile() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        window->table()->sortByColumn(BatchTableModel::Release, Qt::DescendingOrder);
        QTest::keyClicks(window->filterBox(), "macintosh");
        QTRY_COMPARE(shownNames(window).size(), 3);
        QVERIFY(findMenuItem(Menu(), QStringLiteral("saveReport"))->isEnabled());

        TemporaryDirectory out;
        // Starts one report and gives its running ReportSaving, or null when the window cannot be
        // brought to the front or no save dialog came up. The catcher lives until the command has
        // returned, so the dialog is answered in between.
        const auto startReport = [&](const QString& file) -> ReportSaving* {
            // The last report's progress dialog may have taken the front.
            if (!bringToFront(window))
                return nullptr;
            auto save = savingTo(file);
            routeMenuCommand(QStringLiteral("saveReport"));
            return save.caught ? window->findChild<ReportSaving*>() : nullptr;
        };
        std::optional<ReportOutcome> outcome;
        const auto follow = [&](ReportSaving* saving) {
            // Reset first, or the first report's outcome would end the wait for the second one at
            // once. The handler writes to outcome by reference, so outcome is declared outside and
            // outlives both reports.
            outcome.reset();
            connect(saving, &ReportSaving::finished, this,
                    [&](const ReportOutcome& ended) { outcome = ended; });
        };

        const QString written = qPath(out.path() / "shown.pdf");
        ReportSaving* saving = startReport(written);
        QVERIFY(saving);
        follow(saving);
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000);
        QCOMPARE(outcome->end, ReportOutcome::End::Written);
        // The contents, as printed: the rows' paths below the folder, in the table's order.
        QProcess contents;
        // Prints page 2 alone to standard output, with the layout kept so that a path and its page
        // number stay on one line. The test needs the pdftotext program: if it cannot be started,
        // waitForFinished() returns false and the test fails there.
        contents.start(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2"),
                        QStringLiteral("-l"), QStringLiteral("2"), written, QStringLiteral("-")});
        QVERIFY(contents.waitForFinished(20000));
        QStringList listed;
        // An entry is a line of text followed by space and a number at its end: a line holding
        // b.indd, spaces and 3 gives b.indd. With the multiline option, ^ and $ match at every
        // line and not just at the ends of the whole output.
        const QRegularExpression entry(QStringLiteral("^\\s*(\\S.*\\S)\\s+\\d+\\s*$"),
                                       QRegularExpression::MultilineOption);
        for (auto match = entry.globalMatch(QString::fromUtf8(contents.readAllStandardOutput()));
             match.hasNext();)
            listed += match.next().captured(1).remove(QRegularExpression(QStringLiteral("\\s")));
        // The tab and the line break of a name would break the report's lines: they are printed
        // as U+FFFD.
        QCOMPARE(listed.mid(0, 3),
                 (QStringList{"sub/deeper/d.indd", QStringLiteral("tab\uFFFDand\uFFFDbreak.indd"),
                              "b.indd"}));

        const QString stopped = qPath(out.path() / "stopped.pdf");
        saving = startReport(stopped);
        QVERIFY(saving);
        follow(saving);
        // Clicked right after the start, with no wait in between, so that the stop reaches a
        // report still in the making.
        saving->progress()->findChild<QPushButton*>()->click();
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000);
        QCOMPARE(outcome->end, ReportOutcome::End::Stopped);
        QVERIFY(!QFileInfo::exists(stopped));
        // Looks at the whole folder, so a partly written file under another name would be found as
        // well as one under the chosen name.
        QCOMPARE(QDir(qPath(out.path())).entryList(QDir::Files), QStringList{"shown.pdf"});
        auto* message = window->findChild<QMessageBox*>(QStringLiteral("reportMessage"));
        QVERIFY(message);
        QVERIFY(message->text().contains(QStringLiteral("stopped.pdf")));
        // Closed so that the message does not stay open in front of what follows.
        message->close();
    }

    void focusStartsInTheTableSoThatSelectAllAndCopyTakeEveryRow() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        QCOMPARE(QApplication::focusWidget(), window->table());
        QGuiApplication::clipboard()->clear();
        // Both keys go to whatever has the focus, not to the table by name; that is what makes
        // this a test of where the focus starts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QStringList names;
        for (const QString& line : QGuiApplication::clipboard()->text().split('\n'))
            names += line.section('\t', 0, 0);
        QCOMPARE(names.size(), 6);
        // Only the first three are compared, since the last name in walkOrder holds a tab and a
        // line break, which the copied line shows as U+FFFD.
        QCOMPARE(names.mid(0, 3), walkOrder.mid(0, 3));
    }

    void findGoesToTheFilterWhereEscapeClearsItAndGoesBackToTheTable() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        // Uses the platform's own Find shortcut through QKeySequence, so no key is written down
        // here.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Find);
        QCOMPARE(QApplication::focusWidget(), window->filterBox());
        QTest::keyClicks(QApplication::focusWidget(), "cs6");
        QTRY_COMPARE(shownNames(window), QStringList{cs6Name});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The box is emptied and the focus moved within the key press, hence the plain checks; the
        // rows come back by way of the filter and are awaited.
        QVERIFY(window->filterBox()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), window->table());
        QTRY_COMPARE(shownNames(window), walkOrder);
    }

    void exportsShortcutWorksInTheFilterBox() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Find);
        QTest::keyClicks(window->filterBox(), "windows");
        QTRY_COMPARE(shownNames(window).size(), 2);
        TemporaryDirectory out;
        const QString file = qPath(out.path() / "from-filter.csv");
        auto save = savingTo(file);
        // Pressed with the focus in the box, where a line edit could take the key for itself. A
        // caught dialog and a written file show that it reached the menu item.
        QTest::keyClick(window->filterBox(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(save.caught);
        QVERIFY(QFileInfo::exists(file));
        // The key must neither type into the box nor clear it, so the filter the user exported
        // with is still there.
        QCOMPARE(window->filterBox()->text(), QStringLiteral("windows"));
    }

    // Where the desktop's keys bind Ctrl+E to the end of the line, a line edit takes Export's
    // shortcut as it takes Select All's everywhere.
    void theFilterBoxLetsThroughTheShortcutsOfItsItemsThatALineEditTakes() {
        QWidget window;
        auto* box = new FilterBox(&window);
        // A plain window with one action stands in place of the batch window, and Select All
        // serves as the shortcut, because a line edit takes that one on every desktop. The test
        // thus does not depend on how Ctrl+E is bound.
        auto* item = new QAction(&window);
        item->setShortcut(QKeySequence::SelectAll);
        window.addAction(item);
        QSignalSpy triggered(item, &QAction::triggered);
        window.show();
        QVERIFY(bringToFront(&window));
        box->setFocus();
        box->setText(QStringLiteral("text"));
        box->deselect();
        QTest::keySequence(box, QKeySequence::SelectAll);
        // Before the box is told about the item, the line edit keeps the shortcut: the text is
        // selected and the action stays quiet.
        QCOMPARE(triggered.count(), 0);
        QVERIFY(box->hasSelectedText());
        box->passShortcutsOf(item);
        // Without this the selection from the first press would still be there, and the last check
        // could not tell who took the second press.
        box->deselect();
        QTest::keySequence(box, QKeySequence::SelectAll);
        // Now it is the other way round: the action fires once and the text stays unselected, so
        // the key is not handled twice.
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!box->hasSelectedText());
    }

    void unreadableRowsTakeAColourReadableOnThePalettesBase_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QGuiApplication::palette();
        QTest::newRow("dark") << darkPalette();
    }

    void unreadableRowsTakeAColourReadableOnThePalettesBase() {
        QFETCH(QPalette, palette);
        const QColor colour = warningTextColour(palette);
        // 4.5 is the contrast that WCAG asks for between ordinary text and its background.
        QVERIFY2(contrast(colour, palette.color(QPalette::Base)) >= 4.5, qPrintable(colour.name()));
        // Red lies at both ends of the hue circle, hence 345 and up or below 15. A grey has no hue
        // and reports -1, which would pass the first condition; the saturation is what rules it
        // out.
        QVERIFY2((colour.hue() < 15 || colour.hue() > 345) && colour.saturation() > 100,
                 qPrintable(colour.name()));

        BatchWindow* window = readFolder(tree_.path());
        window->table()->setPalette(palette);
        // In the walk's order this is the second row, not the current first one, so it is drawn on
        // the table's base and not on the highlight.
        const QModelIndex reason = window->table()->model()->index(shownRow(window, "broken.indd"),
                                                                   BatchTableModel::Release);
        // The warning is drawn in the cell of the release column, so only that rectangle is taken.
        // Checking pixels proves that the colour is used for drawing and not merely computed.
        const QImage drawn =
            window->table()->viewport()->grab(window->table()->visualRect(reason)).toImage();
        // The text's most covered pixel, the one furthest from the base, is the text colour.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        const QColor base = palette.color(QPalette::Base);
        // Starts at the base, so a cell with no text drawn stays there and fails the check below.
        // The allowance of 24 is for strokes too thin to cover a pixel fully.
        QColor inkiest = base;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (distance(drawn.pixelColor(x, y), base) > distance(inkiest, base))
                    inkiest = drawn.pixelColor(x, y);
        QVERIFY2(distance(inkiest, colour) < 24,
                 qPrintable(inkiest.name() + QStringLiteral(" for ") + colour.name()));
    }

    void stopEndsTheReadingAndSaysSo() {
        TemporaryDirectory folder;
        for (int i = 0; i < 16; ++i)
            DocumentBuilder::littleEndian(19).writeTo(folder.path(),
                                                      "doc-" + std::to_string(i) + ".indd");
        // The reading threads are kept busy until the user has stopped, so that the stop
        // comes before the last document is read however fast this machine reads.
        QThreadPool& pool = batchReadingPool();
        // Starts with nothing to acquire, so a blocker on each thread of the pool waits and the
        // documents' readings queue behind them.
        QSemaphore busy;
        for (int i = 0; i < pool.maxThreadCount(); ++i)
            pool.start([&busy] { busy.acquire(); });
        auto* window = new BatchWindow(qPath(folder.path()), Menu(), App()->menuBarPlacement());
        // Attached before the window is shown, unlike in readFolder(), because here the end may
        // come while keys are being sent. The later check accepts a signal already counted or one
        // still to come.
        QSignalSpy finished(window, &BatchWindow::readingFinished);
        window->show();
        QVERIFY(bringToFront(window));
        QVERIFY(window->stopButton()->isVisible());
        // Escape in the filter box is the box's own; in the table it stops.
        window->filterBox()->setFocus();
        // The box is empty at this point, so Escape only hands the focus back to the table and the
        // reading goes on; the second Escape, sent to the table, is the one that stops it.
        QTest::keyClick(window->filterBox(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), window->table());
        QTest::keyClick(window->table(), Qt::Key_Escape);
        // Lets the blockers finish after the stop. Earlier, documents could be read before it and
        // rows would not be 0.
        busy.release(pool.maxThreadCount());
        QVERIFY(finished.count() == 1 || finished.wait(5000));
        const int rows = window->rows().rowCount();
        QCOMPARE(rows, 0);
        // "of 16" once the walk has counted them.
        const QRegularExpression stopped(
            QStringLiteral("^(16 件中 %1 件で)?中止：書類 %1 件、").arg(rows));
        QVERIFY2(stopped.match(window->summary()->text()).hasMatch(),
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
        // A drop is accepted only after its drag has entered, so both events are sent, in that
        // order and with the same data, straight to the window without a real pointer.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(result, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(result, &drop);
        QTRY_COMPARE(shownWindows<BatchWindow>().size(), 1);
        BatchWindow* window = shownWindows<BatchWindow>().first();
        QCOMPARE(window->windowTitle(), QStringLiteral("sub"));
        // Nothing waits for readingFinished here, so the two documents beneath sub are awaited as
        // rows.
        QTRY_COMPARE(window->rows().rowCount(), 2);
    }

    void detailsPaneShowsTheCurrentRowOnlyAndShowDetailsOpensIt() {
        TemporaryDirectory folder;
        // Three documents for three states of the pane: one with XMP and a 90 by 120 preview, one
        // without XMP, and one cut off after five pages of 4,096 bytes, that is at byte 20,480.
        testing::document2024(testing::detailedPacket({{90, 120}}))
            .pad()
            .writeTo(folder.path(), "a with xmp.indd");
        testing::document2024(std::string()).pad().writeTo(folder.path(), "b without.indd");
        testing::document2024(testing::detailedPacket({}))
            .object("the last object")
            .cut(std::size_t(5 * 4096))
            .writeTo(folder.path(), "c cut.indd");
        // Opened as the program opens it, so that it offers Show Details.
        App()->openBatchWindow(qPath(folder.path()));
        BatchWindow* window = shownWindows<BatchWindow>().first();
        QSignalSpy finished(window, &BatchWindow::readingFinished);
        QVERIFY(finished.wait());
        DetailsPane* pane = window->detailsPane();
        // The test screen is too narrow for the table and the pane: the pane starts closed.
        auto* splitter = qobject_cast<QSplitter*>(pane->parentWidget());
        // A width of 0 is how the splitter tells that the pane is closed; giving it sizes opens
        // it.
        QCOMPARE(splitter->sizes().last(), 0);
        splitter->setSizes({400, 300});
        QVERIFY(pane->isVisible());
        QSignalSpy filled(pane, &DetailsPane::filled);
        QTableView* table = window->table();

        // A row that stops being current before its XMP is read never shows it.
        table->setCurrentIndex(table->model()->index(shownRow(window, "b without.indd"), 0));
        table->setCurrentIndex(table->model()->index(shownRow(window, "a with xmp.indd"), 0));
        QVERIFY(filled.wait());
        // Waits for the reading threads and then delivers what they posted. Without both steps a
        // late result for the first row might arrive after the count below and go unnoticed.
        detailsPool().waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(filled.size(), 1);
        QCOMPARE(pane->nameLine()->text(), QStringLiteral("a with xmp.indd"));
        QCOMPARE(pane->opensInLine()->text(),
                 QStringLiteral("開けるリリース: Adobe InDesign 2024 以降"));
        // The missing family is named and the missing links are counted. As something is missing,
        // the line also takes the warning colour of its own palette.
        QCOMPARE(pane->summaryLine()->text(),
                 QStringLiteral("フォントファミリー 1 件が見つかりません（No Such Font）、"
                                "リンク 2 件が見つかりません"));
        QCOMPARE(pane->summaryLine()->palette().color(QPalette::WindowText),
                 warningTextColour(pane->summaryLine()->palette()));
        QVERIFY(pane->incompleteLine()->isHidden());
        QCOMPARE(pane->previews()->picture()->pixmap().size(), QSize(90, 120));

        table->setCurrentIndex(table->model()->index(shownRow(window, "b without.indd"), 0));
        QVERIFY(filled.wait());
        QCOMPARE(pane->summaryLine()->text(), xmpProblemText(XmpProblem::NoPacket));

        // A document cut short stands out in the table and in the pane.
        const QModelIndex cut = table->model()->index(shownRow(window, "c cut.indd"), 0);
        // The mark in the table is an icon on the name, with the explanation as the last line of
        // its tooltip; the whole document checked next has no icon at all.
        QVERIFY(!cut.data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(cut.data(Qt::ToolTipRole).toString().endsWith("\n" + cutShortText()));
        QVERIFY(table->model()
                    ->index(shownRow(window, "a with xmp.indd"), 0)
                    .data(Qt::DecorationRole)
                    .isNull());
        table->setCurrentIndex(cut);
        QVERIFY(filled.wait());
        QVERIFY(pane->incompleteLine()->isVisible());
        QCOMPARE(pane->incompleteLine()->text(), cutShortText());

        // Show Details opens the current row's details window; double-click keeps the result
        // window.
        QVERIFY(bringToFront(window));
        QVERIFY(detailsItem()->isEnabled());
        detailsItem()->trigger();
        const QList<DetailsWindow*> details = shownWindows<DetailsWindow>();
        QCOMPARE(details.size(), 1);
        QCOMPARE(details.first()->document(), folder.path() / "c cut.indd");
        // The spy is made after the window is already open, which works because its details are
        // read in the background and delivered by the event loop.
        QVERIFY(QSignalSpy(details.first(), &DetailsWindow::filled).wait());
        // Lets background readings end before folder goes out of scope and its files are removed.
        detailsPool().waitForDone();
    }

    // The other files of a job stand beside the documents under their kind, and the pane tells
    // what an IDML package says of its exporter, its pages and its font families at the sender.
    void filesOfAJobShowTheirKindAndTheirDetails() {
        TemporaryDirectory folder;
        DocumentBuilder::littleEndian(19, 2)
            .taggedBuild(scanStart, 0x01, "19.2.0.46")
            .writeTo(folder.path(), "brochure.indd");
        // A real package from the folder that the build passes in as PAGINOX_REAL_INTERCHANGE; the
        // texts expected below, such as 20.5(66) and the two pages, are properties of this file.
        fs::copy_file(fs::path(PAGINOX_REAL_INTERCHANGE) / "2025-example.idml",
                      folder.path() / "export.idml");
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the folder is read. They do not form a zip archive, in spite of the name.
        std::ofstream(folder.path() / "broken.idml") << "not a zip at all";
        DocumentBuilder::bigEndian(8)
            .put(16, "BOOKBOOK")
            .resize(2 * 4096)
            .writeTo(folder.path(), "catalogue.indb");
        App()->openBatchWindow(qPath(folder.path()));
        BatchWindow* window = shownWindows<BatchWindow>().first();
        QSignalSpy finished(window, &BatchWindow::readingFinished);
        QVERIFY(finished.wait());
        const BatchTableModel& rows = window->rows();
        QCOMPARE(rows.rowCount(), 4);
        // A file that could be read but is not what it claims is counted apart from unreadable
        // ones: broken.idml makes notDocumentCount() 1 and leaves unreadableCount() at 0.
        QCOMPARE(rows.unreadableCount(), 0);
        QCOMPARE(rows.notDocumentCount(), 1);
        QVERIFY(!window->table()->isColumnHidden(BatchTableModel::Kind));
        QMap<QString, QStringList> shown;
        // Appends the four cells in the order of the inner list, so each expected list reads kind,
        // release, edition, build.
        for (int row = 0; row < rows.rowCount(); ++row)
            for (int column : {BatchTableModel::Kind, BatchTableModel::Release,
                               BatchTableModel::Edition, BatchTableModel::Build})
                shown[rows.row(row).name] += rows.index(row, column).data().toString();
        QCOMPARE(shown["brochure.indd"],
                 (QStringList{"書類", "Adobe InDesign 2024", "Windows Edition", "19.2.0.46"}));
        QCOMPARE(shown["export.idml"],
                 (QStringList{"IDML", "Adobe InDesign 2025", "不明", "20.5(66)"}));
        QCOMPARE(shown["catalogue.indb"],
                 (QStringList{"ブック", "Adobe InDesign CS6", "不明", "不明"}));
        // A file that is not what its name says keeps the kind its name promises, and says
        // why beneath its release, as its result window does.
        QCOMPARE(shown["broken.idml"], (QStringList{"IDML", "IDML パッケージではありません",
                                                    "zip アーカイブではありません", ""}));

        // Two rows share the kind IDML and both come before the book and the document, so the
        // first place also shows which of the equals leads.
        window->table()->sortByColumn(BatchTableModel::Kind, Qt::AscendingOrder);
        QCOMPARE(shownNames(window).first(), QStringLiteral("broken.idml"));
        // Typed keys reach ASCII only; the box takes the kind's text as a paste would.
        window->filterBox()->setText(QStringLiteral("ブック"));
        QTRY_COMPARE(shownNames(window), QStringList{"catalogue.indb"});
        window->filterBox()->clear();
        QTRY_COMPARE(shownNames(window).size(), 4);

        DetailsPane* pane = window->detailsPane();
        qobject_cast<QSplitter*>(pane->parentWidget())->setSizes({400, 300});
        QVERIFY(pane->isVisible());
        QSignalSpy filled(pane, &DetailsPane::filled);
        window->table()->setCurrentIndex(
            window->table()->model()->index(shownRow(window, "export.idml"), 0));
        // The kind is known from the table's row and shows at once, while the line of releases
        // says that it is loading. These checks have to stand before the wait, as the filled pane
        // replaces that text.
        QVERIFY(pane->kindLine()->isVisible());
        QCOMPARE(pane->opensInLine()->text(), QStringLiteral("開けるリリース: 読み込み中…"));
        QVERIFY(filled.wait());
        QCOMPARE(pane->kindLine()->text(), QStringLiteral("IDML · 2 ページ"));
        QCOMPARE(pane->opensInLine()->text(),
                 QStringLiteral("開けるリリース: Adobe InDesign CS4 以降"));
        // Counted from what the package says of the sender's machine: six families substituted
        // there and one missing, regardless of the fonts installed here.
        QCOMPARE(
            pane->senderLine()->text(),
            QStringLiteral("送り主の機械で: 6 ファミリーが代替、1 ファミリーが見つかりません"));
        QVERIFY(pane->senderLine()->isVisible());
        // The first of its two page previews, not the release picture.
        QVERIFY(!pane->previews()->picture()->pixmap().isNull());
        QVERIFY(pane->previews()->pages()->isVisible());

        // A document shows no kind line: its pane is as it was.
        window->table()->setCurrentIndex(
            window->table()->model()->index(shownRow(window, "brochure.indd"), 0));
        QVERIFY(filled.wait());
        // Coming from the IDML row, this also proves that the lines of the previous file are
        // hidden again and do not linger.
        QVERIFY(pane->kindLine()->isHidden());
        QVERIFY(pane->senderLine()->isHidden());

        // A file that is not what its name says has no details: the pane says what it is not,
        // and why.
        window->table()->setCurrentIndex(
            window->table()->model()->index(shownRow(window, "broken.idml"), 0));
        // Compared without waiting for filled: the reason is known from the batch reading, so
        // nothing has to be read for this row.
        QCOMPARE(pane->summaryLine()->text(),
                 QStringLiteral("IDML パッケージではありません\nzip アーカイブではありません"));
        detailsPool().waitForDone();
    }

    void aClosedDetailsPaneReadsNothingUntilItOpens() {
        TemporaryDirectory folder;
        testing::document2024(testing::detailedPacket({})).pad().writeTo(folder.path(), "a.indd");
        BatchWindow* window = readFolder(folder.path());
        DetailsPane* pane = window->detailsPane();
        auto* splitter = qobject_cast<QSplitter*>(pane->parentWidget());
        QVERIFY(splitter);
        // Closes the pane explicitly, so the test does not depend on how wide the screen is.
        splitter->setSizes({400, 0});
        QVERIFY(pane->visibleRegion().isEmpty());
        QSignalSpy filled(pane, &DetailsPane::filled);
        window->table()->setCurrentIndex(window->table()->model()->index(0, 0));
        // Any reading that had been started would end here and have its result delivered by the
        // next line; only then does a count of 0 show that none was made.
        detailsPool().waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(filled.size(), 0);
        QVERIFY(pane->nameLine()->text().isEmpty());

        splitter->setSizes({400, 300});
        // Opening alone must start the reading of the row that is already current, with no new
        // choice in the table.
        QVERIFY(filled.wait());
        QCOMPARE(pane->nameLine()->text(), QStringLiteral("a.indd"));
    }

    void paneButtonAndMenuItemOpenAndCloseThePaneAndTheNextWindowRemembers() {
        BatchWindow* window = readFolder(tree_.path());
        QVERIFY(bringToFront(window));
        DetailsPane* pane = window->detailsPane();
        QToolButton* button = window->paneButton();
        // The test screen is too narrow for the table and the pane: it starts closed, and its
        // button says so.
        QVERIFY(!window->isPaneOpen());
        QVERIFY(pane->visibleRegion().isEmpty());
        QVERIFY(button->isVisible());
        QVERIFY(!button->isChecked());
        QVERIFY(!button->text().isEmpty());

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window->isPaneOpen());
        QVERIFY(button->isChecked());
        // The button's state changes at once, the layout follows by events, so what is visible of
        // the pane is awaited.
        QTRY_VERIFY(!pane->visibleRegion().isEmpty());
        QVERIFY2(pane->width() >= pane->minimumWidth(), qPrintable(QString::number(pane->width())));
        // Brings the item's enabled and checked state up to date with the window in front before
        // it is read.
        updateMenuItems();
        QAction* item = detailsPaneItem();
        QVERIFY(item->isEnabled());
        QVERIFY(item->isChecked());

        // View ▸ Details Pane, by its shortcut, closes it and opens it again.
        QTest::keySequence(window->table(), item->shortcut());
        QVERIFY(!window->isPaneOpen());
        QTRY_VERIFY(pane->visibleRegion().isEmpty());
        QVERIFY(!button->isChecked());
        QVERIFY(!item->isChecked());
        item->trigger();
        QVERIFY(window->isPaneOpen());
        QTRY_VERIFY(!pane->visibleRegion().isEmpty());
        QVERIFY(item->isChecked());

        // The next window opens with the pane as the user left it, closed or open, even where
        // it does not fit beside the table.
        delete window;
        BatchWindow* next = readFolder(tree_.path());
        QVERIFY(next->isPaneOpen());
        QTRY_VERIFY(!next->detailsPane()->visibleRegion().isEmpty());
        QVERIFY(next->paneButton()->isChecked());
        // Dragging the divider to the edge closes it, as the button would.
        auto* splitter = qobject_cast<QSplitter*>(next->detailsPane()->parentWidget());
        splitter->setSizes({splitter->width(), 0});
        // QSplitter::setSizes() does not emit splitterMoved, which a drag by the user would; the
        // signal is sent by hand so that the window learns of the change.
        emit splitter->splitterMoved(splitter->width(), 1);
        QVERIFY(!next->isPaneOpen());
        QVERIFY(!next->paneButton()->isChecked());
        delete next;
        // The closing by the divider is remembered like one by the button: a third window starts
        // closed.
        QVERIFY(!readFolder(tree_.path())->isPaneOpen());
        // Nothing is under the menu item without a batch window in front.
        qDeleteAll(shownWindows<QWidget>());
        updateMenuItems();
        QVERIFY(!detailsPaneItem()->isEnabled());
    }

    void folderIsAsWideAsItsFoldersNeedAndHiddenWhereEveryDocumentLiesAtTheTop() {
        TemporaryDirectory flat;
        DocumentBuilder::bigEndian(5).writeTo(flat.path(), "a.indd");
        DocumentBuilder::bigEndian(5).writeTo(flat.path(), "b.indd");
        BatchWindow* window = readFolder(flat.path());
        // An empty column would only take width from the names, so it is hidden; the tree with its
        // folders, read next, has to show it.
        QVERIFY(window->table()->isColumnHidden(BatchTableModel::Folder));
        // Kind too, while every file is a document.
        QVERIFY(window->table()->isColumnHidden(BatchTableModel::Kind));

        // The tree's deepest folder is "sub/deeper".
        BatchWindow* deep = readFolder(tree_.path());
        QTableView* table = deep->table();
        QVERIFY(!table->isColumnHidden(BatchTableModel::Folder));
        const QFontMetrics metrics = table->fontMetrics();
        const int folder = table->columnWidth(BatchTableModel::Folder);
        // The lower limit: the deepest folder's name and the column's own title must both fit.
        QVERIFY2(folder >= metrics.horizontalAdvance("sub/deeper") &&
                     folder >= table->horizontalHeader()->sectionSizeHint(BatchTableModel::Folder),
                 qPrintable(QString::number(folder)));
        // The upper limit: at most about six characters more than the name needs, unless the title
        // is the wider of the two and sets the width exactly.
        QVERIFY2(folder <
                         metrics.horizontalAdvance("sub/deeper") + 6 * metrics.averageCharWidth() ||
                     folder == table->horizontalHeader()->sectionSizeHint(BatchTableModel::Folder),
                 qPrintable(QString::number(folder)));
    }

    // Two names that differ only in their middle are both shown whole, with the pane open on
    // the test's small screen; the table scrolls sideways instead.
    void namesKeepTheirMiddleAndTheirTooltipsTheWholePath() {
        TemporaryDirectory folder;
        const QStringList names{"jerefrer__in-test-one_sample.indd",
                                "jerefrer__in-test-two_sample.indd"};
        for (const QString& name : names)
            DocumentBuilder::bigEndian(5).writeTo(folder.path(), name.toStdString());
        BatchWindow* window = readFolder(folder.path());
        window->setPaneOpen(true);
        QTableView* table = window->table();
        for (const QString& name : names) {
            const QModelIndex shown = table->model()->index(shownRow(window, name), 0);
            // Strictly wider than the bare text, since a cell also has margins and would shorten a
            // name that fits to the pixel.
            QVERIFY2(table->columnWidth(BatchTableModel::Name) >
                         table->fontMetrics().horizontalAdvance(name),
                     qPrintable(QString::number(table->columnWidth(BatchTableModel::Name))));
            QVERIFY(shown.data(Qt::ToolTipRole)
                        .toString()
                        .startsWith(qPath(folder.path() / name.toStdString())));
        }
        // The columns past the window's edge are reached by scrolling.
        QTRY_VERIFY(table->horizontalHeader()->length() <=
                    table->viewport()->width() + table->horizontalScrollBar()->maximum());
    }

    // A name wider than the pane, without a space to wrap at, keeps its start and its end.
    void aLongNameInThePaneLosesItsMiddle() {
        DetailsPane pane;
        // The pane stands alone at its smallest width, so a name of this length cannot fit on the
        // line.
        pane.resize(pane.minimumWidth(), 400);
        pane.show();
        const QString name = QStringLiteral("Annual_report_2023_financial_statements_and_notes_"
                                            "revised_after_auditor_review_v3.indd");
        // Puts a name in the pane without any file or reading behind it; the second text is the
        // reason shown in place of details.
        pane.showWithoutDetails(name, QStringLiteral("why"));
        ElidedLabel* line = pane.nameLine();
        // Shortening depends on the width the layout gives the line, so it is awaited. 0x2026 is
        // the ellipsis that stands for the middle.
        QTRY_VERIFY(line->text() != name);
        QVERIFY2(line->text().startsWith(QStringLiteral("Annual_")) &&
                     line->text().endsWith(QStringLiteral("_v3.indd")) &&
                     line->text().contains(QChar(0x2026)),
                 qPrintable(line->text()));
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <=
                line->contentsRect().width());
        // The shortened text is only for display: the tooltip and fullText() still give the name
        // unchanged, for reading it whole.
        QCOMPARE(line->toolTip(), name);
        QCOMPARE(line->fullText(), name);
    }

    void summaryCountsFilesThatAreNotDocumentsApart() {
        TemporaryDirectory folder;
        DocumentBuilder::bigEndian(5).writeTo(folder.path(), "a.indd");
        DocumentBuilder::bigEndian(7).writeTo(folder.path(), "b.indd");
        // Two readable files with wrong contents, one of x characters and one of zero bytes. The
        // second is named .indt, yet the summary has no template part: what a file holds decides,
        // not its extension.
        std::ofstream(folder.path() / "notes.indd") << std::string(8192, 'x');
        std::ofstream(folder.path() / "zeros.indt") << std::string(4096, '\0');
        fs::create_symlink("missing.indd", folder.path() / "gone.indd");
        BatchWindow* window = readFolder(folder.path());
        QCOMPARE(window->summary()->text(),
                 QStringLiteral("書類 2 件、読めなかったもの 1 件、InDesign 書類でないもの 2 件"));
        QTest::keyClicks(window->filterBox(), "notes");
        QTRY_COMPARE(shownNames(window), QStringList{"notes.indd"});
        // The filter leaves one of the two files that are not documents, and the other counts drop
        // to 0 of their totals without disappearing.
        QCOMPARE(window->summary()->text(),
                 QStringLiteral("書類 0 / 2 件、読めなかったもの 0 / 1 件、InDesign 書類でないもの "
                                "1 / 2 件"));
    }

    void detailsPaneSaysWhatToDoWithoutARowAndWhyARowHasNoDetails() {
        BatchWindow* window = readFolder(tree_.path());
        window->setPaneOpen(true);
        DetailsPane* pane = window->detailsPane();
        QTRY_VERIFY(!pane->visibleRegion().isEmpty());
        // An invalid index takes the current row away, a state the user meets before any row is
        // chosen; the pane then shows a hint and must not keep the last name.
        window->table()->setCurrentIndex(QModelIndex());
        QCOMPARE(pane->summaryLine()->text(), QStringLiteral("行を選ぶと詳細が表示されます"));
        QVERIFY(pane->nameLine()->text().isEmpty());

        window->table()->setCurrentIndex(
            window->table()->model()->index(shownRow(window, "broken.indd"), 0));
        QCOMPARE(pane->nameLine()->text(), QStringLiteral("broken.indd"));
        // The reason comes from the row itself, so it is there without waiting for filled, as for
        // any row that has no details to read.
        QVERIFY2(pane->summaryLine()->text().startsWith(QStringLiteral("読み込めません：")),
                 qPrintable(pane->summaryLine()->text()));
    }

private:
    // Lives as long as the test object and is shared by the tests, which only read from it.
    // Exports, reports and special files go to temporary folders of their own, so that the tree's
    // counts hold for every test, in any order.
    TemporaryDirectory tree_;
};

int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<BatchWindowTest>(argc, argv);
}

#include "test_batch_window.moc"
