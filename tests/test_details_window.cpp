#include "desktop_program_test.h"
#include "desktop_test_support.h"
#include "document_builder.h"
#include "object_document.h"
#include "xmp_fixture.h"

#include "Class1.h"
#include "DetailsReading.h"
#include "Menu.h"
#include "menu_routing.h"

#include <paginox/DetailsWindow.h>
#include <paginox/PagePreviewView.h>
#include <paginox/PictureCache.h>
#include <paginox/ReportSaving.h>
#include <paginox/Window1.h>
#include <paginox/control_design.h>
#include <paginox/details_texts.h>
#include <paginox/menu_items.h>
#include <paginox/packaged_fonts.h>
#include <paginox/profile_settings.h>

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QThreadPool>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>
#include <optional>

using namespace paginox;
using paginox::testing::bringToFront;
using paginox::testing::detailedPacket;
using paginox::testing::document2024;
using paginox::testing::ObjectDocument;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace {

// Rows count from 0 in the order of the form. The cast is unchecked, so the row must exist and
// hold a QLabel in its field column; a row beyond the end would be dereferenced as null instead of
// failing a comparison.
QString fieldValue(const DetailsWindow* window, int row) {
    return static_cast<QLabel*>(window->fields()->itemAt(row, QFormLayout::FieldRole)->widget())
        ->text();
}

// Compares the first column exactly and looks at top-level rows alone, so a font face beneath its
// family is not found. Of several rows with the same name the first one wins.
const QTreeWidgetItem* rowNamed(const QTreeWidget* list, const QString& name) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    // Null is an ordinary answer here: one test uses it to show that a family is absent, so
    // callers that expect a row must check before using it.
    return nullptr;
}

// Flattens a list to one string per top-level row, so that a whole list can be compared in one
// step and a failure prints readable rows. Children are left out and have to be checked through
// child().
QStringList rowTexts(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        // Empty cells still add a separator. A font family without a text in its second column
        // reads "DejaVu Sans||TrueType|…", and a missing link with an empty last cell ends in a
        // bar.
        for (int column = 0; column < item->columnCount(); ++column)
            cells += item->text(column);
        rows += cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// The folder belongs to the test object, not to a single test, so documents, the Links folder and
// the packaged fonts stay there for the tests that run later. New tests need file names of their
// own: std::filesystem::copy_file throws when its target already exists.
class DetailsWindowTest : public QObject {
    Q_OBJECT

    TemporaryDirectory directory_;

    // Opens the document's result window, presses Ctrl+I in it and waits for the details
    // window to be filled.
    DetailsWindow* detailsAfterCtrlI(const std::filesystem::path& document) {
        // Takes the path as a QString and shows the result window before it returns; the list of
        // shown windows is read straight afterwards without a wait.
        App()->VersionCheck(QString::fromStdString(document.string()));
        const QList<Window1*> results = shownWindows<Window1>();
        // Exactly one result window is accepted. A window left open by an earlier step gives null
        // here, which is why cleanup() must run before a second document is opened. The window has
        // to be in front for the shortcut to reach it.
        if (results.size() != 1 || !bringToFront(results.first()))
            return nullptr;
        QTest::keyClick(results.first(), Qt::Key_I, Qt::ControlModifier);
        // No wait stands between the key press and this lookup: the details window must exist as
        // soon as the shortcut has been handled, even though its contents arrive later.
        const QList<DetailsWindow*> details = shownWindows<DetailsWindow>();
        if (details.size() != 1)
            return nullptr;
        DetailsWindow* window = details.first();
        // The state is asked before the signal is awaited. If the window were already filled, the
        // signal would have gone by, and a spy created now would just run out its ten seconds and
        // report a failure.
        if (!window->isFilled() && !QSignalSpy(window, &DetailsWindow::filled).wait(10000))
            return nullptr;
        return window;
    }

    // File ▸ Save Report in window, the file dialog answered with pdf; the report's text, or
    // nothing when it was not written.
    std::optional<QString> savedReportText(DetailsWindow* window, const QString& pdf) {
        // The menu command takes no window as argument, so the window whose report is wanted must
        // be in front first. An item still disabled ends the helper before a dialog could open.
        if (!bringToFront(window) ||
            !findMenuItem(Menu(), QStringLiteral("saveReport"))->isEnabled())
            return std::nullopt;
        // The catcher has to stand ready before the command is routed, since the file dialog is
        // modal and would otherwise hold up the test with nobody to answer it.
        paginox::testing::ModalDialogCatcher<QFileDialog> save([pdf](QFileDialog* dialog) {
            dialog->selectFile(pdf);
            // QFileDialog redeclares accept() as protected, while it is public in QDialog. The
            // call through the base is still virtual, so the file dialog's own handling runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        routeMenuCommand(QStringLiteral("saveReport"));
        // The object that does the saving is looked up as a child of the window. Finding none, or
        // a dialog that was never caught, means that saving did not start.
        auto* saving = window->findChild<ReportSaving*>();
        if (!save.caught || !saving)
            return std::nullopt;
        std::optional<ReportOutcome> outcome;
        // The connection is made after the command has returned, so the result must be announced
        // from a later turn of the event loop. An announcement made earlier would be missed and
        // the wait below would time out.
        connect(saving, &ReportSaving::finished, this,
                [&](const ReportOutcome& ended) { outcome = ended; });
        // Two failures share one answer: no result within 20 seconds, and a result other than
        // Written. The order matters, because the outcome may be dereferenced only once it has a
        // value.
        if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 20000) ||
            outcome->end != ReportOutcome::End::Written)
            return std::nullopt;
        // Reads the PDF back with the external pdftotext; the "-" sends the text to standard
        // output. The tool must be found on the PATH: if it cannot start, waitForFinished returns
        // false and the caller gets nothing.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!text.waitForFinished(20000))
            return std::nullopt;
        return QString::fromUtf8(text.readAllStandardOutput());
    }

private slots:
    // QtTest calls this after each test function and after each row of a data-driven one, failed
    // ones included. One test also calls it by hand between two documents.
    void cleanup() {
        // Restores the default print profile, so that the lenient limits saved by one test do not
        // change the findings in another.
        saveProfile(PrintProfile());
        qDeleteAll(shownWindows<DetailsWindow>());
        qDeleteAll(shownWindows<Window1>());
        settle();
        // Reading jobs can outlast the windows that asked for them. Waiting here keeps a job of
        // the finished test from running on into the next one.
        detailsPool().waitForDone();
    }

    // The broad case: one document whose packet names an installed and a missing font, a link that
    // can be found and one that cannot. The window is checked part by part, then the text that
    // Ctrl+C puts on the clipboard.
    void ctrlIShowsWhatTheDocumentSaysAndWhatThisMachineLacks() {
        const auto path = document2024(detailedPacket({{120, 80}}))
                              .pad()
                              .writeTo(directory_.path(), "brochure.indd");
        // The first link is recorded under a Windows path that does not exist here. It is found by
        // its file name in the Links folder beside the document, and the third column then shows
        // that place.
        std::filesystem::create_directories(directory_.path() / "Links");
        std::ofstream(directory_.path() / "Links" / "photo one.psd") << "picture";

        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("brochure.indd の詳細"));
        QVERIFY(window->incompleteLine()->isHidden());
        // The first six rows in form order. The rows depend on the kind of document: here row 3
        // says which releases open it, while for an IDML package row 3 is the kind and row 4 the
        // releases.
        const QStringList fields{
            "Adobe InDesign 2024",
            "Windows Edition",
            "19.0.1.205",
            "Adobe InDesign 2024 以降",
            "送り主に IDML の書き出しを頼んでください（Adobe InDesign CS4 以降で開けます）",
            "Adobe InDesign 19.0 (Windows)"};
        for (int row = 0; row < fields.size(); ++row)
            QCOMPARE(fieldValue(window, row), fields[row]);
        // A real date is shown in the locale and time zone of the machine, so the expected text is
        // computed. The next row holds words that are no date and must appear as written.
        QCOMPARE(fieldValue(window, 6), xmpDateText("2024-03-01T09:15:00+09:00"));
        QCOMPARE(fieldValue(window, 7), QStringLiteral("sometime in spring"));

        QCOMPARE(rowTexts(window->buildList()),
                 QStringList{"19.0.1.205|Adobe InDesign 2024|Windows Edition"});
        QCOMPARE(rowTexts(window->historyList()).size(), 2);
        QVERIFY(
            rowTexts(window->historyList())[1].endsWith("|saved|Adobe InDesign 19.1 (Macintosh)"));
        // Font families, their faces beneath.
        QCOMPARE(rowTexts(window->fontList()),
                 (QStringList{"DejaVu Sans||TrueType|インストール済み",
                              "No Such Font||Open Type|見つかりません"}));
        // The second column, empty for the family, holds the full name of the single face.
        QCOMPARE(window->fontList()->topLevelItem(1)->child(0)->text(1),
                 QStringLiteral("NoSuchFont-Bold"));
        const QString found =
            QString::fromStdString((directory_.path() / "Links" / "photo one.psd").string());
        QCOMPARE(rowTexts(window->linkList()),
                 (QStringList{"photo one.psd|C:/Users/a/Pictures/photo one.psd|" + found + "|不明",
                              "gone.tif|/Volumes/Work/gone.tif|見つかりません|"}));

        // What is missing stands out, and the summary counts it.
        const QColor warning = warningTextColour(window->fontList()->palette());
        QVERIFY(window->fontList()->topLevelItem(0)->foreground(0).color() != warning);
        QCOMPARE(window->fontList()->topLevelItem(1)->foreground(0).color(), warning);
        QCOMPARE(window->linkList()->topLevelItem(1)->foreground(2).color(), warning);
        // A missing link tells where it was looked for.
        const QString job = QString::fromStdString(directory_.path().string());
        // The places in the order they are tried: the recorded path, the Links folder, the
        // recorded path's last folder beneath the document's folder, then the document's folder
        // itself. For /Volumes/Work/gone.tif the third is therefore Work/gone.tif.
        const QString lookedIn = "探した場所:\n  /Volumes/Work/gone.tif\n  " + job +
                                 "/Links/gone.tif\n  " + job + "/Work/gone.tif\n  " + job +
                                 "/gone.tif";
        QCOMPARE(window->linkList()->topLevelItem(1)->toolTip(0),
                 "file:///Volumes/Work/gone.tif\n" + lookedIn);
        // The summary counts families, not faces, and names the missing one; links are merely
        // counted.
        QCOMPARE(window->summaryLine()->text(),
                 QStringLiteral("フォントファミリー 1 件が見つかりません（No Such Font）、"
                                "リンク 1 件が見つかりません"));
        QVERIFY(window->summaryLine()->isVisible());
        QVERIFY(window->problemLine()->isHidden());

        // The preview shows at the size the document stores it.
        QCOMPARE(window->previews()->picture()->pixmap().size(), QSize(120, 80));
        QVERIFY(window->previews()->pages()->isHidden());

        QVERIFY(bringToFront(window));
        // Emptied first, so that the text read below can only come from this Ctrl+C and not from
        // an earlier copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        const QString report = QGuiApplication::clipboard()->text();
        // The line breaks around the expected texts pin whole lines. Without them the text for the
        // release would also be found inside the longer line for the releases that can open the
        // document. The indents count too: two spaces for a family or link, six for a face or a
        // searched place.
        for (const QString& line :
             {QStringLiteral("brochure.indd\n"),
              QStringLiteral("\nリリース: Adobe InDesign 2024\n"),
              QStringLiteral("\n開けるリリース: Adobe InDesign 2024 以降\n"),
              QStringLiteral("\n更新日: sometime in spring\n"),
              QStringLiteral("\nフォントファミリー 1 件が見つかりません（No Such Font）、"
                             "リンク 1 件が見つかりません\n"),
              QStringLiteral("\n  19.0.1.205  |  Adobe InDesign 2024  |  Windows Edition\n"),
              QStringLiteral("\n  No Such Font  |  Open Type  |  見つかりません\n"
                             "      Bold  |  NoSuchFont-Bold  |  Open Type  |  見つかりません\n"),
              QStringLiteral("\n  gone.tif  |  /Volumes/Work/gone.tif  |  見つかりません\n"
                             "    探した場所:\n      /Volumes/Work/gone.tif\n"),
              QStringLiteral("\n古いリリースで開くには: 送り主に IDML の書き出しを頼んでください"
                             "（Adobe InDesign CS4 以降で開けます）\n")})
            QVERIFY2(report.contains(line), qPrintable(report));
        QVERIFY(report.startsWith(QStringLiteral("brochure.indd\n")));
    }

    // The same two fonts as in the first test, but now a font file lies in the document's own
    // fonts folder. The family that read as installed there must read as packaged here, so the
    // package takes precedence over the machine.
    void fontsOfThePackageAreShownAsPackaged() {
        const auto path =
            document2024(detailedPacket({})).pad().writeTo(directory_.path(), "packaged.indd");
        std::filesystem::create_directories(directory_.path() / documentFontsFolder);
        // The copy is called f1.ttf, a name that says nothing of the family, so the match has to
        // come from what the font file contains.
        std::filesystem::copy_file(PAGINOX_DEJAVU_SANS,
                                   directory_.path() / documentFontsFolder / "f1.ttf");
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        QCOMPARE(
            rowTexts(window->fontList()),
            (QStringList{"DejaVu Sans||TrueType|同梱", "No Such Font||Open Type|見つかりません"}));
    }

    // A document without its IDML export beside it records no picture resolutions nor pages:
    // finding nothing in what it records is no "no problems".
    void aDocumentAloneSaysItsChecksCouldNotBeMade() {
        const auto path = directory_.path() / "alone.indd";
        std::filesystem::copy_file(
            std::filesystem::path(PAGINOX_REAL_INTERCHANGE) / "cs6-example.indd", path);
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        QCOMPARE(window->preflightLine()->text(),
                 QStringLiteral("印刷前チェック: 確かめられない項目 4 件"));
    }

    // The verdict of the print profile in the upper part; the Preflight tab lists the findings
    // by check, errors first; Copy's report lists them too.
    void aPreflightTabListsTheFindingsByCheckUnderTheVerdict() {
        const auto path = directory_.path() / "photo.idml";
        std::filesystem::copy_file(
            std::filesystem::path(PAGINOX_REAL_INTERCHANGE) / "cc2014-article-1photo.idml", path);
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        QVERIFY(window->preflightLine()->isVisible());
        const QString line = window->preflightLine()->text();
        // Accepts errors with or without warnings, warnings alone, or no problems, and leaves the
        // numbers open. The wording for checks that could not be made, expected of the document in
        // the test before, does not match.
        static const QRegularExpression verdict(QStringLiteral(
            "^印刷前チェック: (エラー \\d+ 件(、警告 \\d+ 件)?|警告 \\d+ 件|問題なし)$"));
        QVERIFY2(verdict.match(line).hasMatch(), qPrintable(line));
        QTreeWidget* findings = window->findingList();
        QVERIFY(window->tabs()->indexOf(findings) >= 0);
        QVERIFY(findings->topLevelItemCount() > 0);
        // Becomes true at the first group without errors. With groups of errors, errors and
        // warnings it turns true at the third; a fourth group with an error would then fail the
        // check in the loop.
        bool errorsDone = false;
        for (int group = 0; group < findings->topLevelItemCount(); ++group) {
            QTreeWidgetItem* title = findings->topLevelItem(group);
            bool hasErrors = false;
            for (int row = 0; row < title->childCount(); ++row)
                hasErrors = hasErrors || title->child(row)->text(0) == QStringLiteral("エラー");
            // The groups with errors come first.
            QVERIFY(!(hasErrors && errorsDone));
            errorsDone = errorsDone || !hasErrors;
            // A group without findings need not be named in the report.
            if (title->childCount() > 0)
                QVERIFY(window->report().contains(title->text(0)));
        }
        QVERIFY(window->report().contains(line));
    }

    // An IDML package: the release that exported it, its kind and pages, its XMP as the
    // document's own history (here older than the exporter), and the state of each font family
    // its styles name at the sender beside its state here.
    void idmlPackageShowsItsExporterApartFromTheDocumentsHistory() {
        const auto path = directory_.path() / "export.idml";
        std::filesystem::copy_file(
            std::filesystem::path(PAGINOX_REAL_INTERCHANGE) / "2025-example.idml", path);
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        // Row 0 is the release that exported the package, and row 6 the program named in its XMP.
        // Rows 3 and 5 hold the kind and the number of pages, which the form of an ordinary
        // document does not show in these places.
        const QStringList fields{"Adobe InDesign 2025",
                                 "不明",
                                 "20.5(66)",
                                 "IDML",
                                 "Adobe InDesign CS4 以降",
                                 "2 ページ",
                                 "Adobe InDesign 20.5 (Macintosh)"};
        for (int row = 0; row < fields.size(); ++row)
            QCOMPARE(fieldValue(window, row), fields[row]);
        QVERIFY(window->xmpNoteLine()->isVisible());
        QVERIFY(window->xmpNoteLine()->text().contains(QStringLiteral("最後に保存")));
        // No build records: the XMP's history stands alone, with the releases that saved the
        // document before the one that exported it.
        QVERIFY(window->buildList()->isHidden());
        QVERIFY(window->historyList()->isVisible());
        // The leading bar ties the name to the start of a cell; the release is far older than the
        // exporting one in row 0.
        QVERIFY(rowTexts(window->historyList()).join('\n').contains("|Adobe InDesign 7.5"));

        QTreeWidget* fonts = window->fontList();
        // With a state from the sender there are two state columns: 3 for the sender's machine and
        // 4 for this one. In lists without it, as in the first test, column 3 is this machine's.
        QCOMPARE(fonts->headerItem()->text(3), QStringLiteral("送り主の機械で"));
        QCOMPARE(fonts->headerItem()->text(4), QStringLiteral("この機械で"));
        QCOMPARE(fonts->topLevelItemCount(), 8);
        // The number on the tab counts families, not the faces beneath them.
        QCOMPARE(window->tabs()->tabText(1), QStringLiteral("フォント (8)"));
        const QList<QPair<QString, QString>> atSender{{"Kepler Std", "インストール済み"},
                                                      {"Polaris Condensed", "代替"},
                                                      {"Times (T1)", "見つかりません"}};
        for (const auto& [name, state] : atSender) {
            const QTreeWidgetItem* family = rowNamed(fonts, name);
            QVERIFY2(family, qPrintable(name));
            QCOMPARE(family->text(3), state);
            // What is installed here varies from machine to machine, so the local state must
            // merely be present.
            QVERIFY(!family->text(4).isEmpty());
        }
        // Of Times (T1), one face was substituted and the others missing.
        const QTreeWidgetItem* times = rowNamed(fonts, "Times (T1)");
        // The family as a whole is shown as missing although its third face was substituted: the
        // worse state of its faces decides.
        QCOMPARE(times->childCount(), 5);
        QCOMPARE(times->child(2)->text(0), QStringLiteral("Semibold"));
        QCOMPARE(times->child(2)->text(3), QStringLiteral("代替"));
        QCOMPARE(times->child(0)->text(3), QStringLiteral("見つかりません"));
        QVERIFY(!rowNamed(fonts, "Myriad Pro"));
        // Six substituted and one missing family make seven of the eight listed; the remaining one
        // is Kepler Std, shown as installed above. Times (T1) counts once, as missing, in spite of
        // its substituted face.
        QCOMPARE(
            window->senderLine()->text(),
            QStringLiteral("送り主の機械で: 6 ファミリーが代替、1 ファミリーが見つかりません"));
        QCOMPARE(window->previews()->pages()->count(), 2);

        const QString report = window->report();
        for (const QString& line :
             {QStringLiteral("\n種類: IDML\n"), QStringLiteral("\nページ数: 2 ページ\n"),
              window->xmpNoteLine()->text(), window->senderLine()->text()})
            QVERIFY2(report.contains(line), qPrintable(line));
        // The heading for build records must vanish from the report too, not just the list from
        // the window.
        QVERIFY(!report.contains(QStringLiteral("ビルド記録")));
    }

    // A document and its IDML export of the same save: each names the other, and the export's
    // picture, saved again since, counts as changed.
    void twinsNameEachOtherAndAChangedLinkIsCounted() {
        const std::filesystem::path real(PAGINOX_REAL_INTERCHANGE);
        for (const char* name : {"cc2014-article-1photo.indd", "cc2014-article-1photo.idml"})
            std::filesystem::copy_file(real / name, directory_.path() / name);
        // The folder may exist already from an earlier test, which create_directories accepts. The
        // picture written into it is one byte longer than the recorded size, so the smallest
        // difference in size has to be enough to count as changed.
        std::filesystem::create_directories(directory_.path() / "Links");
        // Placed at 27,644 bytes.
        std::ofstream(directory_.path() / "Links" / "default.jpg") << std::string(27645, 'x');

        DetailsWindow* window = detailsAfterCtrlI(directory_.path() / "cc2014-article-1photo.idml");
        QVERIFY(window);
        QCOMPARE(window->twinLine()->text(),
                 QStringLiteral("この書き出しと同じ保存の書類: cc2014-article-1photo.indd"));
        QVERIFY(window->twinLine()->isVisible());
        // Its fonts are this machine's affair.
        QVERIFY2(window->summaryLine()->text().endsWith(
                     QStringLiteral("リンク 1 件が配置後に変更されています")),
                 qPrintable(window->summaryLine()->text()));
        QCOMPARE(window->linkList()->topLevelItem(0)->text(3), QStringLiteral("変更されています"));
        const QString report = window->report();
        QVERIFY2(report.contains(window->twinLine()->text() + "\n"), qPrintable(report));

        // Called by hand because the helper accepts a single result window and a single details
        // window. It also deletes the window used so far, so the pointer must be assigned anew
        // before it is used again.
        cleanup();
        window = detailsAfterCtrlI(directory_.path() / "cc2014-article-1photo.indd");
        QVERIFY(window);
        // The same pair seen from the other side: the wording changes with which of the two files
        // is open.
        QCOMPARE(window->twinLine()->text(),
                 QStringLiteral("この保存の IDML 書き出し: cc2014-article-1photo.idml"));
        // Its picture's resolution is the export's record, and the window says so.
        QCOMPARE(
            window->preflightSourceLine()->text(),
            QStringLiteral("画像とページは IDML 書き出し cc2014-article-1photo.idml の記録です"));
        QVERIFY(window->preflightSourceLine()->isVisible());
        QVERIFY(window->report().contains(window->preflightSourceLine()->text() + "\n"));
    }

    // A snippet's packet may be its own, written with it: no note says it is the document's.
    void snippetShowsItsKindAndNoNoteOnItsXmp() {
        const auto path = directory_.path() / "logo.idms";
        std::filesystem::copy_file(
            std::filesystem::path(PAGINOX_REAL_INTERCHANGE) / "2025-snippet.idms", path);
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        // Kind and opening releases stand in the same rows as for an IDML package.
        QCOMPARE(fieldValue(window, 3), QStringLiteral("スニペット"));
        QCOMPARE(fieldValue(window, 4), QStringLiteral("Adobe InDesign CS4 以降"));
        QVERIFY(window->xmpNoteLine()->isHidden());
        QVERIFY(window->buildList()->isHidden());
    }

    // File ▸ Save Report writes the document's report, once its details are there.
    void saveReportWritesTheDocumentsPdfWithWhatThisMachineLacks() {
        const auto path = document2024(detailedPacket({{120, 80}}))
                              .pad()
                              .writeTo(directory_.path(), "flyer.indd");
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        const std::optional<QString> written = savedReportText(
            window, QString::fromStdString((directory_.path() / "flyer.pdf").string()));
        // An empty result can mean a disabled menu item, a dialog that never came, a failed or
        // late save, or a PDF whose text could not be read.
        QVERIFY(written);
        for (const char* expected : {"flyer.indd", "19.0.1.205", "No Such Font", "gone.tif"})
            QVERIFY2(written->contains(QString::fromUtf8(expected)), expected);
    }

    // The report judges as the window does, by the profile of Preferences: with pictures of 80
    // ppi allowed, the export's 84-ppi picture is no finding in either.
    void savedReportFollowsThePreferencesProfile() {
        const std::filesystem::path real(PAGINOX_REAL_INTERCHANGE);
        // A folder of its own, because the test of the twins puts files of the same names into the
        // shared one and copy_file would throw on them.
        const std::filesystem::path job = directory_.path() / "lenient";
        std::filesystem::create_directory(job);
        for (const char* name : {"cc2014-article-1photo.indd", "cc2014-article-1photo.idml"})
            std::filesystem::copy_file(real / name, job / name);
        PrintProfile lenient;
        // With 84 ppi in the picture, a minimum of 80 rules out a warning and a limit of 50 rules
        // out an error.
        lenient.minPpi = 80;
        lenient.errorPpi = 50;
        // Saved before the document is opened, so that the window already judges by it. cleanup()
        // puts the default back.
        saveProfile(lenient);
        DetailsWindow* window = detailsAfterCtrlI(job / "cc2014-article-1photo.indd");
        QVERIFY(window);
        QVERIFY2(!window->report().contains(QStringLiteral("84 ppi")),
                 qPrintable(window->report()));
        const std::optional<QString> written = savedReportText(
            window, QString::fromStdString((job / "photo.pdf").string()));
        QVERIFY(written);
        // The file name is checked first to show that the report has text at all; an empty one
        // would pass the check for the absent finding.
        QVERIFY(written->contains(QStringLiteral("cc2014-article-1photo.indd")));
        QVERIFY2(!written->contains(QStringLiteral("84 ppi")), qPrintable(*written));
    }

    // A book keeps neither XMP nor build records: its details say so, and offer no IDML export.
    void bookShowsItsKindAndThatItHoldsNoXmp() {
        // A bare file of two 4096-byte pages: the 8 yields the release CS6 in the first row, and
        // the mark at offset 16 makes it a book.
        const auto path = paginox::testing::DocumentBuilder::bigEndian(8)
                              .put(16, "BOOKBOOK")
                              .resize(2 * 4096)
                              .writeTo(directory_.path(), "catalogue.indb");
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        // Unknown edition and build read differently from the last three rows, which say that
        // nothing is recorded.
        const QStringList fields{"Adobe InDesign CS6",      "不明",     "不明",     "ブック",
                                 "Adobe InDesign CS6 以降", "記録なし", "記録なし", "記録なし"};
        for (int row = 0; row < fields.size(); ++row)
            QCOMPARE(fieldValue(window, row), fields[row]);
        QCOMPARE(window->problemLine()->text(),
                 QStringLiteral("ブックとライブラリは XMP メタデータを持たないため、"
                                "フォント、リンクとプレビューは分かりません。"));
        QVERIFY(window->xmpNoteLine()->isHidden());
        QVERIFY(window->buildList()->isHidden());
        QVERIFY(!window->report().contains(QStringLiteral("古いリリースで開くには")));
    }

    void secondPreviewIsShownOnItsPageTabAndLargeOnesShrink() {
        // The first preview is small enough to be shown as stored; the second, 1024 by 600, has to
        // be scaled down.
        const auto path = document2024(detailedPacket({{100, 140}, {1024, 600}}))
                              .pad()
                              .writeTo(directory_.path(), "two pages.indd");
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        QTabBar* pages = window->previews()->pages();
        QVERIFY(pages->isVisible());
        QCOMPARE(pages->count(), 2);
        QCOMPARE(window->previews()->picture()->pixmap().size(), QSize(100, 140));
        pages->setCurrentIndex(1);
        // Pages count from 0, in step with the tabs.
        QCOMPARE(window->previews()->shownPage(), 1);
        // A preview too large for the window shrinks, so that the whole page shows with its tabs.
        const QSize shown = window->previews()->picture()->pixmap().size();
        // Checks the proportions in whole numbers, allowing less than one pixel of rounding in the
        // height. At 512 wide the exact height is 300 and the difference 0; a height of 299 would
        // give 1024 and fail.
        QVERIFY2(shown.width() <= 512 &&
                     std::abs(shown.width() * 600 - shown.height() * 1024) < 1024,
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        // Both parts are mapped into the coordinates of the scroll area's viewport and must lie
        // wholly inside it, so the page and its tabs can be seen without scrolling.
        QWidget* upper = window->upperPart()->viewport();
        for (QWidget* part :
             {static_cast<QWidget*>(window->previews()->picture()), static_cast<QWidget*>(pages)})
            QVERIFY2(upper->rect().contains(QRect(part->mapTo(upper, QPoint()), part->size())),
                     qPrintable(part->objectName()));
    }

    void documentWithoutPreviewShowsItsReleasePicture() {
        const auto path =
            document2024(detailedPacket({})).pad().writeTo(directory_.path(), "plain.indd");
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        // With no preview there is no page to show, which -1 stands for.
        QCOMPARE(window->previews()->shownPage(), -1);
        const QImage shown = window->previews()->picture()->pixmap().toImage();
        QVERIFY(!shown.isNull());
        // Both sides are brought to one format because comparing QImages takes the pixel format
        // into account, and an image that went through a pixmap may come back in another one.
        QCOMPARE(
            shown.convertToFormat(QImage::Format_ARGB32),
            pictures().picture(QStringLiteral("2024.tif")).convertToFormat(QImage::Format_ARGB32));
    }

    void aPageHasAThinEdgeInTheThemesColoursAndTheReleasePictureNone_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QGuiApplication::palette();
        // Replaces two roles only; the others stay those of the application's palette.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 45));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        QTest::newRow("dark") << dark;
    }

    // A blank white page on a white panel would look like nothing loaded.
    void aPageHasAThinEdgeInTheThemesColoursAndTheReleasePictureNone() {
        QFETCH(QPalette, palette);
        QImage blank(60, 40, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        blank.save(&jpeg, "JPEG");
        // Built as a document would store it: page 1, the format, the size in pixels and the
        // picture as base64 text.
        const PagePreview page{1, "JPEG", 60, 40, jpeg.data().toBase64().toStdString()};
        PagePreviewView view(512);
        view.setPalette(palette);
        view.showPreviews({page}, QStringLiteral("2024.tif"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The 60 by 40 page gains one pixel on each side, hence 62 by 42. The comparison is
        // retried because the layout settles after the window is shown.
        QTRY_COMPARE(view.picture()->size(), QSize(62, 42));
        const QColor edge = pageEdgeColour(palette);
        // The edge has to stand out from the panel outside it as well as from the white page
        // inside it.
        QVERIFY(edge != palette.color(QPalette::Window));
        QVERIFY(edge != Qt::white);
        QImage drawn = view.picture()->grab().toImage();
        // Holds at a device pixel ratio of 1; with a larger one the grabbed picture would have
        // more pixels and the points below would be off.
        QCOMPARE(drawn.size(), QSize(62, 42));
        // The first and last pixels, then one point on the top edge and one on the left.
        for (const QPoint corner : {QPoint(0, 0), QPoint(61, 41), QPoint(30, 0), QPoint(0, 20)})
            QCOMPARE(drawn.pixelColor(corner), edge);
        // JPEG is lossy, so the middle of the page has to be nearly white, not exactly.
        QVERIFY(qGray(drawn.pixel(30, 20)) > 240);

        // The same view is used again without pages. The release picture keeps its own size, with
        // no two extra pixels for an edge.
        view.showPreviews({}, QStringLiteral("2024.tif"));
        const QSize releasePicture = pictures().picture(QStringLiteral("2024.tif")).size();
        QTRY_COMPARE(view.picture()->size(), releasePicture);
    }

    // An empty expected text means that the line must be hidden. Each row expects exactly one of
    // the two lines to appear.
    void incompleteOrUnreadableDocumentsSaySoInWords_data() {
        QTest::addColumn<int>("cut"); // bytes cut off the end; 0 for none
        QTest::addColumn<bool>("withXmp");
        QTest::addColumn<QString>("incomplete");
        QTest::addColumn<QString>("problem");
        QTest::newRow("last object cut")
            << 10 << true << QStringLiteral("この書類は途中で切れています") << QString();
        QTest::newRow("no XMP") << 0 << false << QString() << xmpProblemText(XmpProblem::NoPacket);
    }

    void incompleteOrUnreadableDocumentsSaySoInWords() {
        QFETCH(int, cut);
        QFETCH(bool, withXmp);
        QFETCH(QString, incomplete);
        QFETCH(QString, problem);
        ObjectDocument document = document2024(withXmp ? detailedPacket({}) : std::string());
        document.object("the last object");
        // The cut document is not padded, so its last bytes belong to the object added above and
        // losing ten of them damages it. Padding after the object would take the cut instead.
        if (cut > 0)
            document.cut(document.bytes().size() - std::size_t(cut));
        else
            document.pad();
        DetailsWindow* window = detailsAfterCtrlI(document.writeTo(directory_.path(), "cut.indd"));
        QVERIFY(window);
        QCOMPARE(window->incompleteLine()->isVisible(), !incomplete.isEmpty());
        if (!incomplete.isEmpty()) {
            // Two lines: the general statement, then the reason given for an object cut short.
            QCOMPARE(window->incompleteLine()->text(),
                     incomplete + "\n" + completenessText(Completeness::ObjectCutShort));
            QVERIFY(window->report().contains(incomplete));
        }
        QCOMPARE(window->problemLine()->isVisible(), !problem.isEmpty());
        // Compared even when the line is hidden, so no leftover text may remain in it.
        QCOMPARE(window->problemLine()->text(), problem);
        // Without XMP nothing is known to be missing, and the summary does not pretend so.
        QCOMPARE(window->summaryLine()->isVisible(), withXmp);
    }

    void closingTheWindowWhileItReadsDropsItsDetails() {
        const auto path =
            document2024(detailedPacket({})).pad().writeTo(directory_.path(), "closed.indd");
        // Opens the details directly, with no result window. std::get throws if the inspection
        // gave anything but facts, which would end the test at once.
        App()->showDetails(path, std::get<DocumentFacts>(inspectDocument(path)));
        QCOMPARE(shownWindows<DetailsWindow>().size(), 1);
        // Closed before any event is processed here, so the reading started above may still be
        // under way.
        shownWindows<DetailsWindow>().first()->close();
        settle();
        detailsPool().waitForDone();
        // Runs whatever the finished job posted to the main thread, now that its window is gone.
        // That must neither fail nor bring a window back.
        QCoreApplication::processEvents();
        QVERIFY(shownWindows<DetailsWindow>().isEmpty());
    }

    // Whether the menu item is enabled follows the window in front: a result window offers it, the
    // details window itself does not.
    void showDetailsIsOfferedOnlyWhereADocumentIsShown() {
        const auto path = document2024(std::string()).pad().writeTo(directory_.path(), "a.indd");
        App()->VersionCheck(QString::fromStdString(path.string()));
        Window1* result = shownWindows<Window1>().first();
        QVERIFY(bringToFront(result));
        QVERIFY(detailsItem()->isEnabled());
        detailsItem()->trigger();
        QCOMPARE(shownWindows<DetailsWindow>().size(), 1);
        DetailsWindow* details = shownWindows<DetailsWindow>().first();
        QVERIFY(bringToFront(details));
        QVERIFY(!detailsItem()->isEnabled());
        // Asking again for the same document brings its window back instead of a second one.
        QVERIFY(bringToFront(result));
        // Still one window after the second request, which shows that it is looked up by document
        // before a new one is made.
        detailsItem()->trigger();
        QCOMPARE(shownWindows<DetailsWindow>().size(), 1);
    }

    void xmpDatesAreShownInTheDesktopsLocaleOrAsWritten_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QDateTime>("date"); // invalid when shown as written
        const QDate day(2017, 5, 3);
        const QTime time(10, 20, 30);
        // Offsets are given in seconds: two hours make 7200, and the five hours to the west
        // further down are negative.
        QTest::newRow("zone") << "2017-05-03T10:20:30+02:00"
                              << QDateTime(day, time, Qt::OffsetFromUTC, 7200);
        QTest::newRow("UTC") << "2017-05-03T10:20:30Z" << QDateTime(day, time, Qt::UTC);
        // A fraction of .25 seconds must be read as 250 milliseconds.
        QTest::newRow("fraction") << "2017-05-03T10:20:30.25-05:00"
                                  << QDateTime(day, QTime(10, 20, 30, 250), Qt::OffsetFromUTC,
                                               -5 * 3600);
        // Without a zone the time is taken as local time, so it is shown unshifted.
        QTest::newRow("no zone") << "2017-05-03T10:20:30" << QDateTime(day, time);
        QTest::newRow("not a date") << "3 May 2017" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }

    void xmpDatesAreShownInTheDesktopsLocaleOrAsWritten() {
        QFETCH(QString, written);
        QFETCH(QDateTime, date);
        // The expected text goes through the same conversion to local time and the short format of
        // the locale, so the test holds in any zone. An invalid date stands for text that must
        // come back untouched, the empty one included.
        const QString expected =
            date.isValid() ? QLocale().toString(date.toLocalTime(), QLocale::ShortFormat) : written;
        QCOMPARE(xmpDateText(written.toStdString()), expected);
    }
};

// Hands the test class to the shared runner, which provides the running desktop program that
// App(), the menu and the windows above depend on.
int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<DetailsWindowTest>(argc, argv);
}

#include "test_details_window.moc"
