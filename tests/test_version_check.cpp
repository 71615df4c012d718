/*
 * Feeds files to the program's VersionCheck and compares the result windows it leaves open. Most
 * tests build bytes with DocumentBuilder, write them to a temporary directory, hand over the path
 * and then look the window up among the shown ones. Others reach the same result through a drop or
 * the file dialog. The windows outlive the call that opened them, so cleanup() has to delete them
 * after each run; otherwise onlyResultWindow() would find more than one in the next. Timers queued
 * before the call look into the program while it is still reading.
 */
#include "desktop_program_test.h"
#include "desktop_test_support.h"
#include "document_builder.h"

#include "BatchWindow.h"
#include "Class1.h"
#include "Menu.h"

#include <paginox/PictureCache.h>
#include <paginox/Window1.h>

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QtTest>

using namespace paginox;
using paginox::testing::DocumentBuilder;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::scanStart;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace {

QString pathIn(const TemporaryDirectory& directory, const QString& name) {
    // Only joins the two parts; the file need not exist yet.
    return QDir(QString::fromStdString(directory.path().string())).filePath(name);
}

QString write(const TemporaryDirectory& directory, const DocumentBuilder& document,
              const QString& name) {
    return QString::fromStdString(document.writeTo(directory.path(), name.toStdString()).string());
}

// Writes bytes to the file name in directory; returns its path, empty when it cannot.
QString writeBytes(const TemporaryDirectory& directory, const QString& name,
                   const QByteArray& bytes) {
    const QString path = pathIn(directory, name);
    QFile file(path);
    // Comparing the count catches a short write. Empty bytes pass too, since 0 written equals size
    // 0, so an empty file is created and its path returned. The file is closed when the function
    // returns, before the caller reads it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

// The one result window that is open.
Window1* onlyResultWindow() {
    const QList<Window1*> windows = shownWindows<Window1>();
    // Null stands for no window as well as for several, so callers verify the result before they
    // use it.
    return windows.size() == 1 ? windows.first() : nullptr;
}

QStringList titles(const QList<Window1*>& windows) {
    QStringList result;
    for (const Window1* window : windows)
        result += window->windowTitle();
    // Sorted, so that comparisons do not depend on the order in which the windows are listed.
    result.sort();
    return result;
}

// Plays a drag from outside as two events, the enter before the drop. Both are sent, not posted,
// so the target has handled them while data is still alive on this stack frame. A failed QVERIFY
// here is recorded and leaves only this helper, not the test that called it.
void dropFiles(QWidget* target, const QList<QUrl>& files) {
    QMimeData data;
    data.setUrls(files);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class VersionCheckTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and after each data row, also when a check failed. It takes
    // all shown widgets, so a batch window goes together with the result windows.
    void cleanup() {
        qDeleteAll(shownWindows<QWidget>());
        settle();
    }

    // The texts are those expected in the window, in the order release, edition, build. In these
    // rows a record written with 0x00 gives the Macintosh edition and one with 0x01 the Windows
    // edition.
    void showsEachOutcomeInANewResultWindow_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("picture");
        QTest::newRow("CS3 saved on a Macintosh")
            << QByteArray::fromStdString(
                   DocumentBuilder::bigEndian(5).buildRecord(scanStart, 0x00, "5.0.4.682").bytes())
            << "Adobe InDesign CS3"
            << "Macintosh Edition"
            << "5.0.4.682"
            << "cs3.tif";
        QTest::newRow("CS5.5 from its build string, saved on Windows")
            << QByteArray::fromStdString(DocumentBuilder::littleEndian(7)
                                             .buildRecord(scanStart, 0x01, "7.5.4.103")
                                             .bytes())
            << "Adobe InDesign CS5.5"
            << "Windows Edition"
            << "7.5.4.103"
            << "cs55.tif";
        // The edition stays empty here, unlike the last row, where it is given as unknown.
        QTest::newRow("older than CS")
            << QByteArray::fromStdString(DocumentBuilder::bigEndian(2).bytes())
            << "InDesign CSより下位"
            << ""
            << "サブバージョン不明"
            << "und.tif";
        QTest::newRow("2024 from its build record, saved on Windows")
            << QByteArray::fromStdString(DocumentBuilder::littleEndian(19, 2)
                                             .taggedBuild(scanStart, 0x01, "19.2.0.46")
                                             .bytes())
            << "Adobe InDesign 2024"
            << "Windows Edition"
            << "19.2.0.46"
            << "2024.tif";
        QTest::newRow("CC 2019 from its build record, saved on a Macintosh")
            << QByteArray::fromStdString(DocumentBuilder::bigEndian(14)
                                             .taggedBuild(scanStart, 0x00, "14.0.3.433")
                                             .bytes())
            << "Adobe InDesign CC 2019"
            << "Macintosh Edition"
            << "14.0.3.433"
            << "cc2019.tif";
        QTest::newRow("not a document")
            << QByteArray("plain text, not a document") << "InDesign書類ではありません"
            << ""
            << ""
            << "und.tif";
        // 22 has no release name to show, so the number itself appears as Ver.22 with the
        // undetermined picture. Edition and build are still read from the record.
        QTest::newRow("a later release by its number, with its build record")
            << QByteArray::fromStdString(DocumentBuilder::bigEndian(22)
                                             .taggedBuild(scanStart, 0x00, "22.0.0.111")
                                             .bytes())
            << "Ver.22"
            << "Macintosh Edition"
            << "22.0.0.111"
            << "und.tif";
        // The file is cut exactly at scanStart, so nothing is left to scan. The number 9 still
        // gives the release and its picture, while edition and build are both unknown.
        QTest::newRow("document ending before the build record")
            << QByteArray::fromStdString(DocumentBuilder::bigEndian(9).resize(scanStart).bytes())
            << "Adobe InDesign CC"
            << "不明"
            << "不明"
            << "cc.tif";
    }

    void showsEachOutcomeInANewResultWindow() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, release);
        QFETCH(QString, edition);
        QFETCH(QString, build);
        QFETCH(QString, picture);
        TemporaryDirectory directory;
        App()->VersionCheck(writeBytes(directory, QStringLiteral("brochure.indd"), bytes));
        Window1* window = onlyResultWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("brochure.indd"));
        QCOMPARE(window->Label1()->text(), QStringLiteral("brochure.indd"));
        QCOMPARE(window->StaticText2()->text(), release);
        QCOMPARE(window->StaticText3()->text(), edition);
        QCOMPARE(window->StaticText5()->text(), build);
        const QImage expected = pictures().picture(picture);
        // Two null images compare equal, so a picture that failed to load could otherwise match an
        // empty canvas.
        QVERIFY(!expected.isNull());
        // Images of different formats do not compare equal, and passing through a pixmap can
        // change the format. The expected picture is therefore converted to the format of the
        // shown one.
        QCOMPARE(window->Canvas1()->pixmap().toImage(),
                 expected.convertToFormat(window->Canvas1()->pixmap().toImage().format()));
    }

    void otherFilesOfAJobShowTheirKindBesideTheBuild_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("picture");
        // Reads a sample file from the directory set at build time. A file that cannot be opened
        // gives empty bytes, which the test refuses before it calls VersionCheck.
        const auto real = [](const char* name) {
            QFile file(QDir(QStringLiteral(PAGINOX_REAL_INTERCHANGE)).filePath(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Puts the eight-character type at offset 16 and brings the file to two blocks of 4096
        // bytes, 8192 in all. The builder is taken by value, so the chained calls work on a copy.
        // No build record is added, which is why the book and the library below expect an unknown
        // build.
        const auto header = [](DocumentBuilder builder, const char* type) {
            return QByteArray::fromStdString(builder.put(16, type).resize(2 * 4096).bytes());
        };
        // The build text is the kind, a middle dot and the build, so 20.5(66) in a package becomes
        // "IDML · 20.5(66)".
        QTest::newRow("IDML package")
            << "export.idml" << real("2025-example.idml") << "Adobe InDesign 2025"
            << "IDML · 20.5(66)"
            << "2025.tif";
        QTest::newRow("IDML package of CS5.5")
            << "four pages.idml" << real("cs55-4-pages.idml") << "Adobe InDesign CS5.5"
            << "IDML · 7.5(142)"
            << "cs55.tif";
        QTest::newRow("snippet") << "logo.idms" << real("2025-snippet.idms")
                                 << "Adobe InDesign 2025"
                                 << "スニペット · 20.5(66)"
                                 << "2025.tif";
        QTest::newRow("book") << "catalogue.indb"
                              << header(DocumentBuilder::bigEndian(8), "BOOKBOOK")
                              << "Adobe InDesign CS6"
                              << "ブック · 不明"
                              << "cs6.tif";
        QTest::newRow("library") << "parts.indl"
                                 << header(DocumentBuilder::littleEndian(14), "LIBRARY4")
                                 << "Adobe InDesign CC 2019"
                                 << "ライブラリ · 不明"
                                 << "cc2019.tif";
    }

    // The texts of documents and templates stay as they are; the other kinds add theirs.
    void otherFilesOfAJobShowTheirKindBesideTheBuild() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, release);
        QFETCH(QString, build);
        QFETCH(QString, picture);
        // Without this a missing sample would go on as an empty file and fail later with a
        // misleading text.
        QVERIFY(!bytes.isEmpty());
        TemporaryDirectory directory;
        App()->VersionCheck(writeBytes(directory, name, bytes));
        Window1* window = onlyResultWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), name);
        QCOMPARE(window->StaticText2()->text(), release);
        // The edition is unknown for each of these kinds, so it needs no column.
        QCOMPARE(window->StaticText3()->text(), QStringLiteral("不明"));
        QCOMPARE(window->StaticText5()->text(), build);
        const QImage expected = pictures().picture(picture);
        QVERIFY(!expected.isNull());
        QCOMPARE(window->Canvas1()->pixmap().toImage(),
                 expected.convertToFormat(window->Canvas1()->pixmap().toImage().format()));
    }

    // Whatever a file's bytes are, it gets a result that says what it is not, and why, beside
    // the windows already open: nothing ends the program.
    void aFileThatIsNotWhatItsNameSaysIsAResultBesideABatchWindow_data() {
        // For such files the release line says what the file is not, and the edition line gives
        // the reason.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text named as a package")
            << "notreally.idml" << QByteArray("Meeting notes\n\nBring the proofs.\n")
            << "IDML パッケージではありません"
            << "zip アーカイブではありません";
        QTest::newRow("empty package")
            << "empty.idml" << QByteArray() << "IDML パッケージではありません"
            << "ファイルが空です";
        // The length is passed because the literal contains zero bytes. Read as a plain C string
        // it would end after 5 bytes instead of 8. The bytes begin like a zip archive but have no
        // end part.
        QTest::newRow("cut package")
            << "cut.idml" << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8)
            << "IDML パッケージではありません"
            << "パッケージが途中で切れています（終わりの部分がありません）";
        QTest::newRow("another program's story fragment")
            << "fragment.icml" << QByteArray("<ParagraphStyleRange/>\n<Br/>")
            << "InCopy ストーリーではありません"
            << "<?aid 命令で始まっていません";
    }

    void aFileThatIsNotWhatItsNameSaysIsAResultBesideABatchWindow() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, release);
        QFETCH(QString, reason);
        TemporaryDirectory folder;
        // The folder gets a document of its own for the batch window. The file under test goes
        // into a second directory, so the batch window's folder does not contain it.
        write(folder, DocumentBuilder::bigEndian(6).buildRecord(scanStart, 0, "6.0.6.622"),
              QStringLiteral("job.indd"));
        App()->openBatchWindow(QString::fromStdString(folder.path().string()));
        TemporaryDirectory directory;
        int messages = 0;
        // Accepting a message box keeps a modal one from holding up the test. The counter then
        // shows that none appeared.
        ModalDialogCatcher<QMessageBox> box([&](QMessageBox* shown) {
            ++messages;
            shown->accept();
        });
        App()->VersionCheck(writeBytes(directory, name, bytes));
        // Gives anything still queued the chance to show itself before the boxes and windows are
        // counted.
        settle();
        QCOMPARE(messages, 0);
        QCOMPARE(shownWindows<BatchWindow>().size(), 1);
        Window1* window = onlyResultWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), name);
        QCOMPARE(window->StaticText2()->text(), release);
        QCOMPARE(window->StaticText3()->text(), reason);
        QCOMPARE(window->StaticText5()->text(), QString());
    }

    // The column document tells whether the bytes are a document, and opens whether a result
    // window is expected. The extension decides first: a PDF name is refused even with document
    // bytes, while text named .indd opens and gets its result. Only a name without extension is
    // judged by its bytes. A name that is nothing but .indd counts as having that extension, and
    // capitals make no difference.
    void documentsAreKnownByTheirNameOrWithoutExtensionByTheirContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("opens");
        QTest::newRow("pdf") << "brochure.pdf" << true << false;
        QTest::newRow("document without extension") << "brochureindd" << true << true;
        QTest::newRow("text without extension") << "brochureindd" << false << false;
        QTest::newRow("extension only") << ".indd" << true << true;
        QTest::newRow("text named as a document") << "brochure.indd" << false << true;
        QTest::newRow("template") << "brochure.indt" << true << true;
        QTest::newRow("template in capitals") << "BROCHURE.INDT" << true << true;
    }

    void documentsAreKnownByTheirNameOrWithoutExtensionByTheirContent() {
        QFETCH(QString, name);
        QFETCH(bool, document);
        QFETCH(bool, opens);
        TemporaryDirectory directory;
        // Without a result window there is nothing more to compare, so the title is read only when
        // one is expected.
        App()->VersionCheck(
            writeBytes(directory, name,
                       document ? QByteArray::fromStdString(DocumentBuilder::bigEndian(5).bytes())
                                : QByteArray("plain text, long enough to hold a header")));
        QCOMPARE(shownWindows<Window1>().size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(shownWindows<Window1>().first()->windowTitle(), name);
    }

    void sameDocumentTwiceGivesTwoWindowsWithTheSameContent() {
        TemporaryDirectory directory;
        const QString path =
            write(directory, DocumentBuilder::bigEndian(6).buildRecord(scanStart, 0, "6.0.6.622"),
                  QStringLiteral("twice.indd"));
        App()->VersionCheck(path);
        App()->VersionCheck(path);
        const QList<Window1*> windows = shownWindows<Window1>();
        QCOMPARE(windows.size(), 2);
        // Two entries in the list could only mean two results if they are different objects.
        QVERIFY(windows[0] != windows[1]);
        for (const Window1* window : windows) {
            QCOMPARE(window->windowTitle(), QStringLiteral("twice.indd"));
            QCOMPARE(window->StaticText5()->text(), QStringLiteral("6.0.6.622"));
        }
    }

    void windowClosedWhileTheDocumentIsReadIsLeftAlone() {
        TemporaryDirectory directory;
        // No build record, so the scan reads block after block and yields in between.
        const QString path = write(directory, DocumentBuilder::bigEndian(5).resize(400000),
                                   QStringLiteral("long.indd"));
        bool deleted = false;
        // The timer is queued before VersionCheck starts and can fire only when the reading yields
        // to the event loop. That puts the deletion in the middle of the read.
        QTimer::singleShot(0, [&] {
            // Noted before the deletion, since afterwards there is no window to find. Deleting a
            // null pointer does nothing, so the case without a window is harmless and shows up as
            // deleted staying false.
            deleted = onlyResultWindow() != nullptr;
            delete onlyResultWindow();
        });
        App()->VersionCheck(path);
        // Proves that the window really went away during the read. Had the scan never yielded, the
        // checks below would say nothing about this case.
        QVERIFY(deleted);
        QVERIFY(shownWindows<Window1>().isEmpty());
        // The vanished window must not lead to a message box either.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void windowShowsNoAnswerWhileItsDocumentIsRead() {
        TemporaryDirectory directory;
        // No build record, so the scan reads block after block and yields in between.
        const QString path = write(directory, DocumentBuilder::bigEndian(5).resize(400000),
                                   QStringLiteral("long.indd"));
        QStringList whileReading;
        // Takes the three texts at the first yield, while the scan is still under way. If the
        // timer does not fire, or finds no single window, the list stays empty and the comparison
        // below fails.
        QTimer::singleShot(0, [&] {
            if (const Window1* window = onlyResultWindow())
                whileReading =
                    QStringList{window->StaticText2()->text(), window->StaticText3()->text(),
                                window->StaticText5()->text()};
        });
        App()->VersionCheck(path);
        // Edition and build are empty during the read, so the design texts of a new window cannot
        // be mistaken for an answer.
        QCOMPARE(whileReading, (QStringList{"読み込み中…", "", ""}));
        Window1* window = onlyResultWindow();
        QVERIFY(window);
        QCOMPARE(window->StaticText2()->text(), QStringLiteral("Adobe InDesign CS3"));
    }

    void droppedDocumentsAreTakenInOneByOne() {
        TemporaryDirectory directory;
        const QString first = write(directory, DocumentBuilder::bigEndian(3), "first.indd");
        const QString second = write(directory, DocumentBuilder::littleEndian(4), "second.indd");
        // Holds the bytes of a document, so only its extension can keep it out.
        const QString other = write(directory, DocumentBuilder::bigEndian(5), "notes.txt");
        // A mail attachment that lost its extension.
        const QString attachment = write(directory, DocumentBuilder::bigEndian(6), "attachment");
        App()->VersionCheck(write(directory, DocumentBuilder::bigEndian(8), "target.indd"));
        Window1* target = onlyResultWindow();
        QVERIFY(target);

        // The unwanted file stands second, so the drop also shows that a refused file does not
        // stop those after it.
        dropFiles(target, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(other),
                           QUrl::fromLocalFile(attachment), QUrl::fromLocalFile(second)});
        // Delivers what the drop has posted before the windows are counted. Three of the four
        // files open, which makes four windows with the target.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(titles(shownWindows<Window1>()),
                 (QStringList{"attachment", "first.indd", "second.indd", "target.indd"}));
    }

    void openDialogChoosesDocumentsOrDoesNothingWhenCancelled() {
        TemporaryDirectory directory;
        write(directory, DocumentBuilder::bigEndian(4), "chosen.indd");
        write(directory, DocumentBuilder::littleEndian(6), "also chosen.indd");

        // The catcher is set up before the call because the dialog is modal: control comes back
        // only once it has been closed.
        ModalDialogCatcher<QFileDialog> cancel([](QFileDialog* dialog) { dialog->reject(); });
        App()->Event_OpenDocument(QString());
        QVERIFY(cancel.caught);
        QVERIFY(shownWindows<Window1>().isEmpty());

        QStringList filters;
        // Starts with a mode other than the expected one, so the comparison below fails unless the
        // dialog was really looked at.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        ModalDialogCatcher<QFileDialog> choose([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            // The directory comes first, since the names selected next are given without a path.
            dialog->setDirectory(QString::fromStdString(directory.path().string()));
            // Several files are selected by writing their quoted names side by side, as a user can
            // type them into the name field.
            dialog->selectFile(QStringLiteral("\"chosen.indd\" \"also chosen.indd\""));
            // QDialog::accept is public and reaches the dialog's own acceptance.
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(!App()->_hiraku_Action());
        QVERIFY(choose.caught);
        QCOMPARE(mode, QFileDialog::ExistingFiles);
        QCOMPARE(filters,
                 (QStringList{"InDesign のファイル (*.indd *.indt *.idml *.idms *.icml *.inx "
                              "*.indb *.indl)",
                              "すべてのファイル (*)"}));
        QCOMPARE(titles(shownWindows<Window1>()), (QStringList{"also chosen.indd", "chosen.indd"}));
    }
};

// The tests reach the program through App(), so they run inside the desktop program instead of
// under QTEST_MAIN. The result becomes the exit code.
int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<VersionCheckTest>(argc, argv);
}

#include "test_version_check.moc"
