/*
 * Runs the desktop program inside the test process with its English texts installed, and compares
 * what windows, dialogs, the clipboard and the CSV export say with fixed strings. main() builds
 * the application, installs the language and starts the program before QtTest runs the slots in
 * the order they are declared. The slots share that one application and its clipboard, so
 * cleanup() removes the shown windows after each of them. Order counts at the end: one late slot
 * lays Japanese over Qt's own texts, and the last one brings the program to its error message.
 */
#include "desktop_test_support.h"
#include "document_builder.h"
#include "net_service_stand_in.h"

#include "BatchTableModel.h"
#include "BatchWindow.h"
#include "Class1.h"
#include "DetailsReading.h"
#include "Menu.h"
#include "StartWindow.h"
#include "desktop_program.h"
#include <paginox/translation.h>

#include <paginox/DetailsWindow.h>
#include <paginox/UpdateWin.h>
#include <paginox/Window1.h>
#include <paginox/updateoutcome.h>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace paginox;
using paginox::testing::bringToFront;
using paginox::testing::DocumentBuilder;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::scanStart;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace {

// The texts of the message box that action shows, answered at once.
QString messageShownBy(const std::function<void()>& action) {
    // Stays empty when the action shows no message box, so a comparison with an expected text then
    // fails.
    QString text;
    // Must exist before the action runs: a modal box holds its caller until it is answered, and
    // accept() is that answer.
    ModalDialogCatcher<QMessageBox> box([&](QMessageBox* shown) {
        text = shown->text();
        shown->accept();
    });
    action();
    return text;
}

} // namespace

// Runs in English, as on a desktop whose language is not Japanese.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each slot and after each data row, also when a check failed and left
    // the slot early. The slots that expect exactly one result window depend on it, since a window
    // left over from the row before would be counted too.
    void cleanup() {
        qDeleteAll(shownWindows<QWidget>());
        settle();
    }

    // The first language in the list decides: "ja" before "en-US" stays Japanese, while "de-DE"
    // before "ja" gives English. An empty list, "C" and "POSIX" name no language and keep the
    // Japanese texts. The "jv-ID" row fails if a language is taken for Japanese by its first
    // letter alone.
    void englishForEveryLanguageButJapanese_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("english");
        QTest::newRow("no language at all") << QStringList{} << false;
        QTest::newRow("C locale") << QStringList{"C"} << false;
        QTest::newRow("POSIX locale") << QStringList{"POSIX"} << false;
        QTest::newRow("Japanese") << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << false;
        QTest::newRow("Japanese before English") << QStringList{"ja", "en-US"} << false;
        QTest::newRow("English") << QStringList{"en-US", "en"} << true;
        QTest::newRow("German before Japanese") << QStringList{"de-DE", "ja"} << true;
        QTest::newRow("Javanese is not Japanese") << QStringList{"jv-ID"} << true;
    }

    void englishForEveryLanguageButJapanese() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, english);
        // Only the decision is tested here; no translation is installed, so the rows leave the
        // running program's texts as they are.
        QCOMPARE(wantsEnglish(uiLanguages), english);
    }

    void menuItemsAndStartWindowAreInEnglish() {
        // The comparison is exact, and the ellipsis in these titles is the single character "…",
        // not three full stops.
        QCOMPARE(hiraku()->text(), QStringLiteral("Open"));
        QCOMPARE(openFolder()->text(), QStringLiteral("Open Folder…"));
        QCOMPARE(closeItem()->text(), QStringLiteral("Close"));
        StartWindow start(Menu());
        const auto* invitation = start.findChild<QLabel*>(QStringLiteral("invitation"));
        // QVERIFY leaves the slot on failure, so the label is not used below when the window has
        // no child of that name.
        QVERIFY(invitation);
        QVERIFY2(invitation->text().startsWith(QStringLiteral("Drop InDesign documents")),
                 qPrintable(invitation->text()));
        // The compared text ends at the opening bracket, which leaves open what the window writes
        // inside it.
        QVERIFY(invitation->text().contains(QStringLiteral("File ▸ Open (")));
        QVERIFY(invitation->text().contains(QStringLiteral("File ▸ Open Folder… (")));
    }

    // Each row gives the bytes of a file, the line expected on the clipboard and the file's name.
    // The line has four fields parted by tabs, and an empty field keeps its tab: a file that is no
    // document ends in two tabs with nothing after them. The name matters as well as the bytes,
    // because the wording follows the extension: the .idml rows speak of an IDML package.
    void resultWindowShowsItsTextsInEnglishAndCopiesWhatItShows_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("not a document")
            << QByteArray("plain text") << "a.indd\tNot an InDesign document\t\t"
            << "a.indd";
        QTest::newRow("an empty package")
            << QByteArray() << "a.idml\tNot an IDML package\tthe file is empty\t"
            << "a.idml";
        // The length is given because the bytes end in a zero: read as a C string they would stop
        // after five bytes instead of six.
        QTest::newRow("a cut package")
            << QByteArray("PK\x03\x04\x14\x00", 6)
            << "a.idml\tNot an IDML package\tthe package is cut short (its end is missing)\t"
            << "a.idml";
        // Here the edition is left empty while the build says that it is unknown, unlike the next
        // row, where both say "Unknown".
        QTest::newRow("older than CS")
            << QByteArray::fromStdString(DocumentBuilder::bigEndian(2).bytes())
            << "a.indd\tOlder than InDesign CS\t\tBuild unknown"
            << "a.indd";
        // The file is cut at scanStart, the offset where the following row puts its build record.
        // The release can still be told, so only edition and build turn into "Unknown".
        QTest::newRow("build record missing")
            << QByteArray::fromStdString(DocumentBuilder::bigEndian(9).resize(scanStart).bytes())
            << "a.indd\tAdobe InDesign CC\tUnknown\tUnknown"
            << "a.indd";
        QTest::newRow("release names stay as they are")
            << QByteArray::fromStdString(DocumentBuilder::littleEndian(19)
                                             .taggedBuild(scanStart, 0x00, "19.0.0.151")
                                             .bytes())
            << "a.indd\tAdobe InDesign 2024\tMacintosh Edition\t19.0.0.151"
            << "a.indd";
        // The kind shares the last field with the build, joined by a middle dot. No build is
        // written into these 8192 bytes, so the field reads "Book · Unknown".
        QTest::newRow("a book's kind beside its build")
            << QByteArray::fromStdString(
                   DocumentBuilder::bigEndian(8).put(16, "BOOKBOOK").resize(2 * 4096).bytes())
            << "a.indd\tAdobe InDesign CS6\tUnknown\tBook · Unknown"
            << "a.indd";
    }

    void resultWindowShowsItsTextsInEnglishAndCopiesWhatItShows() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        QFETCH(QString, name);
        TemporaryDirectory directory;
        QFile file(QDir(QString::fromStdString(directory.path().string())).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out what QFile still buffers; the check that follows reads the file from
        // the disk.
        file.close();
        App()->VersionCheck(file.fileName());
        const QList<Window1*> windows = shownWindows<Window1>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->PushButton2()->text(), QStringLiteral("Close"));
        // The clipboard is not cleared between rows. No two rows expect the same line, so a text
        // left by the row before cannot pass for this one.
        windows[0]->_clcopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), line);
    }

    // The window is given no file, so the waiting text is what remains to be read from the label.
    void readingStateIsInEnglish() {
        Window1 window(Menu(), MenuBarPlacement::Global);
        window.showReading();
        QCOMPARE(window.StaticText2()->text(), QStringLiteral("Reading…"));
    }

    // The reply picks the message: "false" means that there is nothing newer, and a null string,
    // as when no reply came, means that the check failed.
    void messagesAreInEnglish() {
        QCOMPARE(messageShownBy([] { showUpdateOutcome(QStringLiteral("false")); }),
                 QStringLiteral("You are using the latest version."));
        QCOMPARE(messageShownBy([] { showUpdateOutcome(QString()); }),
                 QStringLiteral("The check failed: the service could not be reached."));
    }

    void updateNoticeIsInEnglish() {
        UpdateWin notice;
        QCOMPARE(notice.windowTitle(), QStringLiteral("Update information"));
        QCOMPARE(notice.Label1->text(), QStringLiteral("A new version is available."));
        QCOMPARE(notice.PushButton1->text(), QStringLiteral("Later"));
        QCOMPARE(notice.PushButton2->text(), QStringLiteral("Visit the website"));
    }

    void openDialogOffersAllFilesInEnglish() {
        QStringList filters;
        // Takes the filters while the dialog is open, then rejects it, so that no file is chosen
        // and the action can return.
        ModalDialogCatcher<QFileDialog> dialog([&](QFileDialog* open) {
            filters = open->nameFilters();
            open->reject();
        });
        App()->_hiraku_Action();
        // Checked before the filters, so that a dialog that did not appear is reported as such and
        // not as an empty list.
        QVERIFY(dialog.caught);
        QCOMPARE(
            filters,
            (QStringList{"InDesign files (*.indd *.indt *.idml *.idms *.icml *.inx *.indb *.indl)",
                         "All files (*)"}));
    }

    // The rows cover the singular, the plural and the packages counted apart. With no package in
    // the folder, the summary leaves that part out altogether.
    void batchWindowIsInEnglish_data() {
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("packages");
        QTest::addColumn<QString>("summary");
        QTest::newRow("one") << 1 << 0 << "1 document, 0 could not be read";
        QTest::newRow("two") << 2 << 0 << "2 documents, 0 could not be read";
        QTest::newRow("by kind") << 1 << 2 << "1 document, 2 IDML packages, 0 could not be read";
    }

    void batchWindowIsInEnglish() {
        QFETCH(int, documents);
        QFETCH(int, packages);
        QFETCH(QString, summary);
        TemporaryDirectory folder;
        // Documents and packages are both numbered from 0; the extension keeps 0.indd and 0.idml
        // apart.
        for (int i = 0; i < documents; ++i)
            DocumentBuilder::bigEndian(5).writeTo(folder.path(), std::to_string(i) + ".indd");
        for (int i = 0; i < packages; ++i)
            std::filesystem::copy_file(PAGINOX_REAL_INTERCHANGE "/2025-example.idml",
                                       folder.path() / (std::to_string(i) + ".idml"));
        auto* window = new BatchWindow(QString::fromStdString(folder.path().string()), Menu(),
                                       MenuBarPlacement::PerWindow);
        // A spy records only what is emitted after it was attached, so it is made before wait()
        // lets the event loop run.
        QSignalSpy finished(window, &BatchWindow::readingFinished);
        QCOMPARE(window->stopButton()->text(), QStringLiteral("Stop"));
        // Runs the event loop until the reading has finished, and fails after 20 seconds. Summary
        // and export are read after this, when the counts are final.
        QVERIFY(finished.wait(20000));
        QStringList titles;
        // Goes by the model's own column count, so a column added there fails the comparison until
        // its title is listed here.
        for (int column = 0; column < BatchTableModel::ColumnCount; ++column)
            titles += window->table()->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Name", "Folder", "Kind", "Release", "Edition", "Build",
                                      "Preflight", "Size", "Modified"}));
        QCOMPARE(window->filterBox()->placeholderText(), QStringLiteral("Filter"));
        QCOMPARE(window->summary()->text(), summary);
        // Export writes what the window shows: builds and an IDML package's edition unknown.
        const QString csv = QString::fromStdString((folder.path() / "rows.csv").string());
        QString error;
        QVERIFY2(window->writeCsv(csv, &error), qPrintable(error));
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        // The commas on both sides make this match a whole field and not a word inside a longer
        // one.
        QVERIFY(text.contains(QStringLiteral(",Unknown,")));
        QVERIFY(!text.contains(QStringLiteral("不明")));
        // Deleted before the slot returns, while the folder it was opened on is still in scope.
        delete window;
    }

    // Installs Qt's Japanese texts on top of the English ones; the tests after it read none of
    // Qt's texts.
    void qtsOwnButtonsAreJapaneseWhereTheProgramIsJapanese() {
        // Settles the starting point: before the installation below, Cancel still has its English
        // text.
        const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Without this check a missing file would show up only as a wrong button text further
        // down.
        QVERIFY2(QFileInfo::exists(translations + QStringLiteral("/qt_ja.qm")),
                 "Qt's translations are missing: install qt6-translations-l10n");
        // Qt asks the translator installed last first, so the Japanese texts win over the English
        // ones from here on.
        installTranslation(*App(), {QStringLiteral("ja-JP"), QStringLiteral("ja")});
        const QDialogButtonBox japanese(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(japanese.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("開く(&O)"));
    }

    // An IDML package's kind, pages and font families at the sender.
    void detailsOfAnIdmlPackageAreInEnglish() {
        App()->VersionCheck(QStringLiteral(PAGINOX_REAL_INTERCHANGE "/2025-example.idml"));
        const QList<Window1*> results = shownWindows<Window1>();
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0]->StaticText5()->text(), QStringLiteral("IDML · 20.5(66)"));
        QVERIFY(bringToFront(results[0]));
        QTest::keyClick(results[0], Qt::Key_I, Qt::ControlModifier);
        const QList<DetailsWindow*> details = shownWindows<DetailsWindow>();
        QCOMPARE(details.size(), 1);
        DetailsWindow* window = details[0];
        // The details may have arrived before the spy exists; waiting would then use up its ten
        // seconds and fail. So the state is asked first and the signal awaited only if needed.
        QVERIFY(window->isFilled() || QSignalSpy(window, &DetailsWindow::filled).wait(10000));
        const QString report = window->report();
        // The line feeds around a text make it match a whole line. The last two stop after a
        // separator and leave the fields behind it open.
        for (const QString& line :
             {QStringLiteral("\nKind: IDML\n"),
              QStringLiteral("\nOpens in: Adobe InDesign CS4 or later\n"),
              QStringLiteral("\nPages: 2 pages\n"),
              QStringLiteral("\nThe creator tool, the dates and the XMP history were recorded when "
                             "the document was last saved; they do not name the release that "
                             "exported this file.\n"),
              QStringLiteral("\nAt the sender: 6 families substituted, 1 missing\n"),
              QStringLiteral("\n  Times (T1)  |  Type1  |  Missing  |  "),
              QStringLiteral("\n      Semibold  |  Times-Semibold  |  Type1  |  Substituted  |  ")})
            QVERIFY2(report.contains(line), qPrintable(report.left(2000)));
        QCOMPARE(window->fontList()->headerItem()->text(3), QStringLiteral("At the sender"));
        // Lets the pool's work come to an end before cleanup() deletes the windows.
        detailsPool().waitForDone();
    }

    // Last: after the message the program is told to end, and no dialog runs any more.
    void errorMessageIsInEnglish() {
        // The folder stays empty, so the path below names a file that cannot be opened.
        TemporaryDirectory directory;
        const QString gone = QString::fromStdString((directory.path() / "gone.indd").string());
        QCOMPARE(messageShownBy([&] { App()->VersionCheck(gone); }),
                 QStringLiteral("An error occurred.\nThe program will quit."));
    }
};

// Written out instead of using QTEST_MAIN, because the program's own Class1 has to be the
// application object and the language has to be in place before the program starts.
int main(int argc, char** argv) {
    Class1 app(argc, argv, MenuBarPlacement::PerWindow);
    installTranslation(app, {QStringLiteral("en-US"), QStringLiteral("en")});
    // The launch report at start goes to the stand-in, never to the network.
    paginox::testing::ServiceStandIn service;
    // Comes after installTranslation(), so that texts made during the start are already English.
    startDesktopProgram(app, {});
    QCoreApplication::processEvents();
    // Removes the windows opened by the start; otherwise the first slots would run beside them.
    qDeleteAll(shownWindows<QWidget>());
    TranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_translation.moc"
