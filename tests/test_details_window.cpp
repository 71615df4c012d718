#include "desktop_program_test.h"
#include "desktop_test_support.h"
#include "document_builder.h"
#include "object_document.h"

#include "Class1.h"
#include "DetailsReading.h"
#include "Menu.h"

#include <paginox/DetailsWindow.h>
#include <paginox/PagePreviewView.h>
#include <paginox/PictureCache.h>
#include <paginox/Window1.h>
#include <paginox/control_design.h>
#include <paginox/details_texts.h>

#include <QBuffer>
#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QTabBar>
#include <QThreadPool>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>

using namespace paginox;
using paginox::testing::DocumentBuilder;
using paginox::testing::ObjectDocument;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace {

constexpr std::size_t filePages = 8;
constexpr std::size_t buildRecordAt = 20000; // inside the file pages

// A JPEG of the given size, base64 with line breaks as the XMP stores it.
std::string previewImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    image.save(&jpeg, "JPEG");
    QByteArray base64 = jpeg.data().toBase64();
    for (qsizetype at = 76; at < base64.size(); at += 77)
        base64.insert(at, '\n');
    return base64.toStdString();
}

std::string pageInfo(int page, int width, int height) {
    return "<rdf:li rdf:parseType=\"Resource\"><xmpTPg:PageNumber>" + std::to_string(page) +
           "</xmpTPg:PageNumber><xmpGImg:format>JPEG</xmpGImg:format><xmpGImg:width>" +
           std::to_string(width) + "</xmpGImg:width><xmpGImg:height>" + std::to_string(height) +
           "</xmpGImg:height><xmpGImg:image>" + previewImage(width, height) +
           "</xmpGImg:image></rdf:li>";
}

// A packet with two fonts (DejaVu Sans, which the tests' machines have, and one no machine
// has), two links (one the test places in Links/ beside the document), two events and, when
// asked, page previews of the given sizes.
std::string detailedPacket(const std::vector<QSize>& previews) {
    std::string pages;
    for (std::size_t i = 0; i < previews.size(); ++i)
        pages += pageInfo(int(i) + 1, previews[i].width(), previews[i].height());
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           " <rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "  <rdf:Description rdf:about=''\n"
           "    xmlns:xmp='http://ns.adobe.com/xap/1.0/'\n"
           "    xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/'\n"
           "    xmlns:xmpTPg='http://ns.adobe.com/xap/1.0/t/pg/'\n"
           "    xmlns:xmpGImg='http://ns.adobe.com/xap/1.0/g/img/'\n"
           "    xmlns:stEvt='http://ns.adobe.com/xap/1.0/sType/ResourceEvent#'\n"
           "    xmlns:stFnt='http://ns.adobe.com/xap/1.0/sType/Font#'\n"
           "    xmlns:stMfs='http://ns.adobe.com/xap/1.0/sType/ManifestItem#'\n"
           "    xmlns:stRef='http://ns.adobe.com/xap/1.0/sType/ResourceRef#'>\n"
           "   <xmp:CreatorTool>Adobe InDesign 19.0 (Windows)</xmp:CreatorTool>\n"
           "   <xmp:CreateDate>2024-03-01T09:15:00+09:00</xmp:CreateDate>\n"
           "   <xmp:ModifyDate>sometime in spring</xmp:ModifyDate>\n"
           "   <xmpMM:History><rdf:Seq>\n"
           "    <rdf:li rdf:parseType='Resource'><stEvt:action>created</stEvt:action>\n"
           "     <stEvt:when>2024-03-01T09:15:00+09:00</stEvt:when>\n"
           "     <stEvt:softwareAgent>Adobe InDesign 19.0 "
           "(Windows)</stEvt:softwareAgent></rdf:li>\n"
           "    <rdf:li rdf:parseType='Resource'><stEvt:action>saved</stEvt:action>\n"
           "     <stEvt:when>2024-03-02T10:00:00</stEvt:when>\n"
           "     <stEvt:softwareAgent>Adobe InDesign 19.1 "
           "(Macintosh)</stEvt:softwareAgent></rdf:li>\n"
           "   </rdf:Seq></xmpMM:History>\n"
           "   <xmpTPg:Fonts><rdf:Bag>\n"
           "    <rdf:li rdf:parseType='Resource'><stFnt:fontName>DejaVuSans</stFnt:fontName>\n"
           "     <stFnt:fontFamily>DejaVu "
           "Sans</stFnt:fontFamily><stFnt:fontFace>Book</stFnt:fontFace>\n"
           "     <stFnt:fontType>TrueType</stFnt:fontType></rdf:li>\n"
           "    <rdf:li rdf:parseType='Resource'><stFnt:fontName>NoSuchFont-Bold</stFnt:fontName>\n"
           "     <stFnt:fontFamily>No Such "
           "Font</stFnt:fontFamily><stFnt:fontFace>Bold</stFnt:fontFace>\n"
           "     <stFnt:fontType>Open Type</stFnt:fontType></rdf:li>\n"
           "   </rdf:Bag></xmpTPg:Fonts>\n"
           "   <xmpMM:Manifest><rdf:Bag>\n"
           "    <rdf:li rdf:parseType='Resource'><stMfs:reference rdf:parseType='Resource'>\n"
           "     <stRef:lastURL>file:///C:/Users/a/Pictures/photo%20one.psd</stRef:lastURL>\n"
           "    </stMfs:reference></rdf:li>\n"
           "    <rdf:li rdf:parseType='Resource'><stMfs:reference rdf:parseType='Resource'>\n"
           "     <stRef:lastURL>file:///Volumes/Work/gone.tif</stRef:lastURL>\n"
           "    </stMfs:reference></rdf:li>\n"
           "   </rdf:Bag></xmpMM:Manifest>\n"
           "   <xmp:PageInfo><rdf:Seq>" +
           pages +
           "</rdf:Seq></xmp:PageInfo>\n"
           "  </rdf:Description>\n"
           " </rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end='w'?>";
}

// An InDesign 2024 document, Windows build 19.0.1.205, holding packet when it is not empty.
ObjectDocument document2024(const std::string& packet) {
    const std::string record = DocumentBuilder::littleEndian(19)
                                   .taggedBuild(buildRecordAt, 1, "19.0.1.205")
                                   .bytes()
                                   .substr(buildRecordAt - 64);
    ObjectDocument document(DocumentBuilder::littleEndian(19), filePages);
    document.put(buildRecordAt - 64, record).object("an object before the XMP");
    if (!packet.empty())
        document.xmpObject(packet);
    return document;
}

QString fieldValue(const DetailsWindow* window, int row) {
    return static_cast<QLabel*>(window->fields()->itemAt(row, QFormLayout::FieldRole)->widget())
        ->text();
}

QStringList rowTexts(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        for (int column = 0; column < item->columnCount(); ++column)
            cells += item->text(column);
        rows += cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool bringToFront(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class DetailsWindowTest : public QObject {
    Q_OBJECT

    TemporaryDirectory directory_;

    // Opens the document's result window, presses Ctrl+I in it and waits for the details
    // window to be filled.
    DetailsWindow* detailsAfterCtrlI(const std::filesystem::path& document) {
        App()->VersionCheck(QString::fromStdString(document.string()));
        const QList<Window1*> results = shownWindows<Window1>();
        if (results.size() != 1 || !bringToFront(results.first()))
            return nullptr;
        QTest::keyClick(results.first(), Qt::Key_I, Qt::ControlModifier);
        const QList<DetailsWindow*> details = shownWindows<DetailsWindow>();
        if (details.size() != 1)
            return nullptr;
        DetailsWindow* window = details.first();
        if (!window->isFilled() && !QSignalSpy(window, &DetailsWindow::filled).wait(10000))
            return nullptr;
        return window;
    }

private slots:
    void cleanup() {
        qDeleteAll(shownWindows<DetailsWindow>());
        qDeleteAll(shownWindows<Window1>());
        settle();
        detailsPool().waitForDone();
    }

    void ctrlIShowsWhatTheDocumentSaysAndWhatThisMachineLacks() {
        const auto path = document2024(detailedPacket({{120, 80}}))
                              .pad()
                              .writeTo(directory_.path(), "brochure.indd");
        std::filesystem::create_directories(directory_.path() / "Links");
        std::ofstream(directory_.path() / "Links" / "photo one.psd") << "picture";

        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("brochure.indd の詳細"));
        QVERIFY(window->incompleteLine()->isHidden());
        const QStringList fields{"Adobe InDesign 2024", "Windows Edition", "19.0.1.205",
                                 "Adobe InDesign 2024 以降", "Adobe InDesign 19.0 (Windows)"};
        for (int row = 0; row < fields.size(); ++row)
            QCOMPARE(fieldValue(window, row), fields[row]);
        QCOMPARE(fieldValue(window, 5), xmpDateText("2024-03-01T09:15:00+09:00"));
        QCOMPARE(fieldValue(window, 6), QStringLiteral("sometime in spring"));

        QCOMPARE(rowTexts(window->buildList()),
                 QStringList{"19.0.1.205|Adobe InDesign 2024|Windows Edition"});
        QCOMPARE(rowTexts(window->historyList()).size(), 2);
        QVERIFY(
            rowTexts(window->historyList())[1].endsWith("|saved|Adobe InDesign 19.1 (Macintosh)"));
        QCOMPARE(rowTexts(window->fontList()),
                 (QStringList{"DejaVuSans|DejaVu Sans Book|TrueType|インストール済み",
                              "NoSuchFont-Bold|No Such Font Bold|Open Type|見つかりません"}));
        const QString found =
            QString::fromStdString((directory_.path() / "Links" / "photo one.psd").string());
        QCOMPARE(rowTexts(window->linkList()),
                 (QStringList{"photo one.psd|C:/Users/a/Pictures/photo one.psd|" + found,
                              "gone.tif|/Volumes/Work/gone.tif|見つかりません"}));

        // What is missing stands out, and the summary counts it.
        const QColor warning = warningTextColour(window->fontList()->palette());
        QVERIFY(window->fontList()->topLevelItem(0)->foreground(0).color() != warning);
        QCOMPARE(window->fontList()->topLevelItem(1)->foreground(0).color(), warning);
        QCOMPARE(window->linkList()->topLevelItem(1)->foreground(2).color(), warning);
        QCOMPARE(window->summaryLine()->text(),
                 QStringLiteral("フォント 1 件が見つかりません、リンク 1 件が見つかりません"));
        QVERIFY(window->summaryLine()->isVisible());
        QVERIFY(window->problemLine()->isHidden());

        // The preview shows at the size the document stores it.
        QCOMPARE(window->previews()->picture()->pixmap().size(), QSize(120, 80));
        QVERIFY(window->previews()->pages()->isHidden());

        QVERIFY(bringToFront(window));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        const QString report = QGuiApplication::clipboard()->text();
        for (const QString& line :
             {QStringLiteral("brochure.indd\n"),
              QStringLiteral("\nリリース: Adobe InDesign 2024\n"),
              QStringLiteral("\n開けるリリース: Adobe InDesign 2024 以降\n"),
              QStringLiteral("\n更新日: sometime in spring\n"),
              QStringLiteral("\nフォント 1 件が見つかりません、リンク 1 件が見つかりません\n"),
              QStringLiteral("\n  19.0.1.205  |  Adobe InDesign 2024  |  Windows Edition\n"),
              QStringLiteral(
                  "\n  NoSuchFont-Bold  |  No Such Font Bold  |  Open Type  |  見つかりません\n"),
              QStringLiteral("\n  gone.tif  |  /Volumes/Work/gone.tif  |  見つかりません\n")})
            QVERIFY2(report.contains(line), qPrintable(report));
        QVERIFY(report.startsWith(QStringLiteral("brochure.indd\n")));
    }

    void secondPreviewIsShownOnItsPageTabAndLargeOnesShrink() {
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
        QCOMPARE(window->previews()->shownPage(), 1);
        // A preview too large for the window shrinks, so that the whole page shows.
        QCOMPARE(window->previews()->picture()->pixmap().size(), QSize(512, 300));
    }

    void documentWithoutPreviewShowsItsReleasePicture() {
        const auto path =
            document2024(detailedPacket({})).pad().writeTo(directory_.path(), "plain.indd");
        DetailsWindow* window = detailsAfterCtrlI(path);
        QVERIFY(window);
        QCOMPARE(window->previews()->shownPage(), -1);
        const QImage shown = window->previews()->picture()->pixmap().toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(
            shown.convertToFormat(QImage::Format_ARGB32),
            pictures().picture(QStringLiteral("2024.tif")).convertToFormat(QImage::Format_ARGB32));
    }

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
        if (cut > 0)
            document.cut(document.bytes().size() - std::size_t(cut));
        else
            document.pad();
        DetailsWindow* window = detailsAfterCtrlI(document.writeTo(directory_.path(), "cut.indd"));
        QVERIFY(window);
        QCOMPARE(window->incompleteLine()->isVisible(), !incomplete.isEmpty());
        if (!incomplete.isEmpty()) {
            QCOMPARE(window->incompleteLine()->text(),
                     incomplete + "\n" + completenessText(Completeness::ObjectCutShort));
            QVERIFY(window->report().contains(incomplete));
        }
        QCOMPARE(window->problemLine()->isVisible(), !problem.isEmpty());
        QCOMPARE(window->problemLine()->text(), problem);
        // Without XMP nothing is known to be missing, and the summary does not pretend so.
        QCOMPARE(window->summaryLine()->isVisible(), withXmp);
    }

    void closingTheWindowWhileItReadsDropsItsDetails() {
        const auto path =
            document2024(detailedPacket({})).pad().writeTo(directory_.path(), "closed.indd");
        App()->showDetails(path, std::get<DocumentFacts>(inspectDocument(path)));
        QCOMPARE(shownWindows<DetailsWindow>().size(), 1);
        shownWindows<DetailsWindow>().first()->close();
        settle();
        detailsPool().waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(shownWindows<DetailsWindow>().isEmpty());
    }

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
        detailsItem()->trigger();
        QCOMPARE(shownWindows<DetailsWindow>().size(), 1);
    }

    void xmpDatesAreShownInTheDesktopsLocaleOrAsWritten_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QDateTime>("date"); // invalid when shown as written
        const QDate day(2017, 5, 3);
        const QTime time(10, 20, 30);
        QTest::newRow("zone") << "2017-05-03T10:20:30+02:00"
                              << QDateTime(day, time, Qt::OffsetFromUTC, 7200);
        QTest::newRow("UTC") << "2017-05-03T10:20:30Z" << QDateTime(day, time, Qt::UTC);
        QTest::newRow("fraction") << "2017-05-03T10:20:30.25-05:00"
                                  << QDateTime(day, QTime(10, 20, 30, 250), Qt::OffsetFromUTC,
                                               -5 * 3600);
        QTest::newRow("no zone") << "2017-05-03T10:20:30" << QDateTime(day, time);
        QTest::newRow("not a date") << "3 May 2017" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }

    void xmpDatesAreShownInTheDesktopsLocaleOrAsWritten() {
        QFETCH(QString, written);
        QFETCH(QDateTime, date);
        const QString expected =
            date.isValid() ? QLocale().toString(date.toLocalTime(), QLocale::ShortFormat) : written;
        QCOMPARE(xmpDateText(written.toStdString()), expected);
    }
};

int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<DetailsWindowTest>(argc, argv);
}

#include "test_details_window.moc"
