#include "desktop_test_support.h"

#include <paginox/FittedLabel.h>
#include <paginox/LinkLabel.h>
#include <paginox/Window1.h>
#include <paginox/control_design.h>
#include <paginox/menu_items.h>

#include <build_settings.h>

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using paginox::MenuBarPlacement;
using paginox::Window1;
using paginox::testing::settle;

namespace {

// Stands for the application's menu bar: an Edit menu with the shared Copy item.
struct SharedMenuBar {
    QMenuBar bar;
    QAction* copy;
    SharedMenuBar() {
        QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
        // The menu owns the item and the bar owns the menu, so both live as long as the bar.
        copy = edit->addAction(QStringLiteral("Copy"));
        // The window and the menu lookup find the item by this object name, not by its visible
        // text.
        copy->setObjectName(QStringLiteral("clcopy"));
    }
};

// The colour a label draws its text in.
QColor shownColour(const QLabel* label) {
    // Asks for the label's own foreground role, because the website label draws with the link
    // colour and the others with the text colour.
    return label->palette().color(label->foregroundRole());
}

// A link label may show a shortened text, so its whole text is asked for separately. For other
// labels the shown text is the whole text.
QString fullText(const QLabel* label) {
    const auto* link = qobject_cast<const paginox::LinkLabel*>(label);
    return link ? link->fullText() : label->text();
}

QPalette lightTheme() {
    // The constructor derives the other colours from this button colour. The colours the tests
    // compare are then set outright, for all colour groups.
    QPalette light(QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Link, Qt::blue);
    return light;
}

QPalette darkTheme() {
    QPalette dark(QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    return dark;
}

// The application's palette, as a desktop theme sets it, while the object lives.
class ThemeForTheTest {
public:
    // The old palette is stored by the initializer, before the body replaces it. Declare the
    // object before the window: locals are destroyed in reverse order, so the window is gone when
    // the palette comes back.
    explicit ThemeForTheTest(const QPalette& theme) : before_(QApplication::palette()) {
        QApplication::setPalette(theme);
    }
    ~ThemeForTheTest() { QApplication::setPalette(before_); }

private:
    const QPalette before_;
};

// Takes the fields in the order in which the copied line lists them.
void writeFields(Window1& window, const QString& file, const QString& release,
                 const QString& edition, const QString& build) {
    window.Label1()->setText(file);
    window.StaticText2()->setText(release);
    window.StaticText3()->setText(edition);
    window.StaticText5()->setText(build);
}

} // namespace

class Window1Test : public QObject {
    Q_OBJECT

private:
    // Holds widgets and so needs a running QApplication; QTEST_MAIN creates that before the test
    // object.
    SharedMenuBar menu_;

private slots:
    // Windows on the stack are already gone here. This removes those made with new that are still
    // open.
    void cleanup() { qDeleteAll(paginox::testing::shownWindows<Window1>()); }

    void controlsStandAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("alignment");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        // In a light theme: black texts and a blue link.
        const QColor black(0, 0, 0);
        QTest::newRow("StaticText1")
            << "StaticText1" << QRect(20, 10, 240, 20) << "Paginox Desk" << 12 << black << left;
        QTest::newRow("StaticText2") << "StaticText2" << QRect(104, 42, 161, 20)
                                     << "Adobe InDesign CS3" << 12 << black << left;
        QTest::newRow("StaticText3") << "StaticText3" << QRect(105, 61, 137, 18)
                                     << "Macintosh Edition" << 10 << black << left;
        // The full address is expected, even where the label shows a shortened one.
        QTest::newRow("StaticText4") << "StaticText4" << QRect(20, 114, 151, 20)
                                     << QString::fromUtf8(paginox::settings::websiteAddress) << 12
                                     << QColor(0, 0, 255) << left;
        QTest::newRow("StaticText5")
            << "StaticText5" << QRect(105, 82, 160, 25) << "サブバージョン不明" << 14 << black
            << int(Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void controlsStandAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(QColor, colour);
        QFETCH(int, alignment);
        const ThemeForTheTest light(lightTheme());
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        const auto* label = window.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->geometry(), geometry);
        // Compares the whole text, since the website address may be wider than its 151 pixels.
        QCOMPARE(fullText(label), text);
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QVERIFY(!label->font().bold() && !label->font().italic() && !label->font().underline());
        QCOMPARE(shownColour(label), colour);
        QCOMPARE(int(label->alignment()), alignment);
        // Holds without a call to show(), since the constructor has already shown the window.
        QVERIFY(label->isVisible());
        QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    }

    void textsTakeTheThemesColours_data() {
        QTest::addColumn<QPalette>("theme");
        QTest::newRow("light") << lightTheme();
        QTest::newRow("dark") << darkTheme();
    }

    void textsTakeTheThemesColours() {
        QFETCH(QPalette, theme);
        const ThemeForTheTest applied(theme);
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        for (const QLabel* label : {window.StaticText1(), window.StaticText2(),
                                    window.StaticText3(), window.StaticText5()}) {
            QCOMPARE(shownColour(label), theme.color(QPalette::WindowText));
            // The background is compared as well, so a label cannot keep a light background under
            // the light text of a dark theme.
            QCOMPARE(label->palette().color(QPalette::Window), theme.color(QPalette::Window));
        }
        // The link stands outside the loop because it follows another colour of the theme.
        QCOMPARE(shownColour(window.StaticText4()), theme.color(QPalette::Link));
    }

    void websiteLinkFitsItsLabelWithTheFullAddressAsTooltip() {
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const paginox::LinkLabel* link = window.StaticText4();
        const QString website = QString::fromUtf8(paginox::settings::websiteAddress);
        QVERIFY(link->fontMetrics().horizontalAdvance(link->text()) <= link->width());
        // Dropping the last character removes the mark of a shortened text, so "abcd…" leaves
        // "abcd", which must begin the address. An address shown whole passes too.
        QVERIFY(website.startsWith(link->text().chopped(1)));
        QCOMPARE(link->toolTip(), website);
    }

    // Covers the longest release names and the texts for files without one, in Japanese and in
    // English, against a label 161 pixels wide.
    void everyReleaseTextFitsTheReleaseLabel_data() {
        QTest::addColumn<QString>("text");
        for (const char* release :
             {"Adobe InDesign CS5.5", "Adobe InDesign CC 2014", "Adobe InDesign CC 2015",
              "Adobe InDesign CC 2017", "Adobe InDesign CC 2018", "Adobe InDesign CC 2019",
              "Adobe InDesign 2020", "Adobe InDesign 2026", "InDesign書類ではありません",
              "InDesign CSより下位", "Not an InDesign document", "Older than InDesign CS"})
            QTest::newRow(release) << QString::fromUtf8(release);
    }

    void everyReleaseTextFitsTheReleaseLabel() {
        QFETCH(QString, text);
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        const QLabel* release = window.StaticText2();
        // On failure the message gives the measured width, which depends on the fonts of the
        // machine.
        QVERIFY2(
            release->fontMetrics().horizontalAdvance(text) <= release->contentsRect().width(),
            qPrintable(
                QStringLiteral("%1 px wide").arg(release->fontMetrics().horizontalAdvance(text))));
    }

    // Drawn, the line's ink keeps clear of both its edges: nothing is cut.
    void theKindAndTheBuildStandWholeOnTheBuildLine_data() {
        QTest::addColumn<QString>("text");
        for (const char* build :
             {"20.10.0.123", "サブバージョン不明", "InCopy ストーリー · 8.0(370)",
              "InCopy story · 20.10(123)", "スニペット · 20.5(66)", "IDML · 20.5(66)"})
            QTest::newRow(build) << QString::fromUtf8(build);
    }

    void theKindAndTheBuildStandWholeOnTheBuildLine() {
        QFETCH(QString, text);
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        QLabel* build = window.StaticText5();
        build->setText(text);
        QCOMPARE(build->text(), text);
        // Grabbing draws the label as it would appear, including any smaller font it picks, so
        // real pixels are judged and not font metrics.
        const QImage drawn = build->grab().toImage();
        // The corner pixel serves as background. Each pixel of another colour counts as ink.
        const QColor background = drawn.pixelColor(0, 0);
        // Starts from an empty range: left past the last column and right before the first. If no
        // ink is found, right stays at -1, which the check after the loop catches.
        int left = drawn.width(), right = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(right >= 0, "nothing drawn");
        // Ink in the first or last column could be the visible part of a cut letter. In an image
        // 160 pixels wide it must therefore lie between columns 1 and 158.
        QVERIFY2(
            left > 0 && right < drawn.width() - 1,
            qPrintable(
                QStringLiteral("ink from %1 to %2 of %3").arg(left).arg(right).arg(drawn.width())));
        // Short texts keep the designed size.
        if (build->fontMetrics().horizontalAdvance(text) <= build->contentsRect().width())
            QCOMPARE(static_cast<paginox::FittedLabel*>(build)->shownFont(), build->font());
    }

    void readingStateShowsNoReleaseEditionOrBuild() {
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        window.Label1()->setText(QStringLiteral("brochure.indd"));
        window.showReading();
        QCOMPARE(window.StaticText2()->text(), QStringLiteral("読み込み中…"));
        QCOMPARE(window.StaticText3()->text(), QString());
        QCOMPARE(window.StaticText5()->text(), QString());
        // Copying during the read still gives four fields. The two empty ones leave their tabs at
        // the end of the line.
        window._clcopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("brochure.indd\t読み込み中…\t\t"));
    }

    void windowHasFixedContentACloseButtonAndAHiddenFileNameField() {
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QString());
        QCOMPARE(window.centralWidget()->size(), QSize(280, 150));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        QCOMPARE(window.PushButton2()->geometry(), QRect(183, 111, 69, 20));
        QCOMPARE(window.PushButton2()->text(), QStringLiteral("閉じる"));
        // The button is neither default nor auto-default, so Return does not press it.
        QVERIFY(!window.PushButton2()->isDefault() && !window.PushButton2()->autoDefault());
        QCOMPARE(window.Canvas1()->geometry(), QRect(34, 42, 64, 64));
        QCOMPARE(window.Canvas1()->focusPolicy(), Qt::NoFocus);
        QVERIFY(window.Canvas1()->pixmap().isNull());
        QCOMPARE(window.Label1()->text(), QStringLiteral("ファイル名"));
        // The file name field is hidden and disabled, yet its text is kept and becomes the first
        // field of the copied line.
        QVERIFY(!window.Label1()->isVisible());
        QVERIFY(!window.Label1()->isEnabled());
        QCOMPARE(window.StaticText4()->address(),
                 QUrl(QString::fromUtf8(paginox::settings::websiteAddress)));
    }

    void ownMenuBarSitsAboveTheUnchangedContent() {
        Window1 window(&menu_.bar, MenuBarPlacement::PerWindow);
        const auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
        QVERIFY(bar);
        // The same item object as in the shared menu bar, so its state is shared too.
        QCOMPARE(paginox::findMenuItem(bar, QStringLiteral("clcopy")), menu_.copy);
        QCOMPARE(window.centralWidget()->size(), QSize(280, 150));
        // The bar takes its height on top of the 280 by 150 content and pushes it down, so the
        // controls keep their coordinates.
        QCOMPARE(window.centralWidget()->y(), bar->height());
        QCOMPARE(window.minimumSize(), window.maximumSize());
    }

    void globalMenuBarLeavesTheWindowWithoutOne() {
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        QCOMPARE(window.menuWidget(), nullptr);
        // Even without a bar of its own the window finds the shared item.
        QCOMPARE(window.clcopy(), menu_.copy);
    }

    void copyPutsTheFourFieldsJoinedByTabs_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        QTest::newRow("CS3 Macintosh")
            << QStringList{"brochure.indd", "Adobe InDesign CS3", "Macintosh Edition", "5.0.4.682"}
            << "brochure.indd\tAdobe InDesign CS3\tMacintosh Edition\t5.0.4.682";
        QTest::newRow("older than CS keeps the design build text")
            << QStringList{"old.indd", "InDesign CSより下位", "", "サブバージョン不明"}
            << "old.indd\tInDesign CSより下位\t\tサブバージョン不明";
        // Empty fields are not skipped: four fields always give three tabs, so pasted columns stay
        // in place.
        QTest::newRow("all fields empty") << QStringList{"", "", "", ""} << "\t\t\t";
    }

    void copyPutsTheFourFieldsJoinedByTabs() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        writeFields(window, fields[0], fields[1], fields[2], fields[3]);
        QVERIFY(!window._clcopy_Action());
        QCOMPARE(QGuiApplication::clipboard()->text(), line);
        // Copying must leave the window as it was, still open and with the same texts.
        QCOMPARE(window.StaticText2()->text(), fields[1]);
        QVERIFY(window.isVisible());
    }

    // A new window already carries texts that look like a result, such as a CS3 release. Copying
    // takes whatever the labels hold and does not tell design texts from an answer.
    void copyOfAnUnwrittenWindowGivesTheDesignTexts() {
        Window1 window(&menu_.bar, MenuBarPlacement::Global);
        window._clcopy_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral(
                     "ファイル名\tAdobe InDesign CS3\tMacintosh Edition\tサブバージョン不明"));
    }

    void bindsCopyAndItsEnablingByItemName() {
        Window1 window(&menu_.bar, MenuBarPlacement::PerWindow);
        writeFields(window, "a.indd", "Adobe InDesign CS6", "Windows Edition", "8.0.0.370");
        const paginox::MenuHandler copy =
            paginox::boundMenuHandler(&window, QStringLiteral("clcopy"));
        QVERIFY(copy);
        // The handler found by name does the same as the direct call, down to returning false.
        QVERIFY(!copy());
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("a.indd\tAdobe InDesign CS6\tWindows Edition\t8.0.0.370"));

        // Disabled first, so that the check below proves the handler's work. The item is shared by
        // all tests, and the handler also leaves it enabled for the next ones.
        menu_.copy->setEnabled(false);
        const paginox::EnableHandler enable = paginox::boundEnableHandler(&window);
        QVERIFY(enable);
        enable();
        QVERIFY(menu_.copy->isEnabled());
    }

    void closeButtonClosesItsOwnWindowOnly() {
        auto* front = new Window1(&menu_.bar, MenuBarPlacement::Global);
        auto* other = new Window1(&menu_.bar, MenuBarPlacement::Global);
        // Null once the window is destroyed, so it can be checked where front would be dangling.
        const QPointer<Window1> closing = front;
        QTest::mouseClick(front->PushButton2(), Qt::LeftButton);
        settle();
        QVERIFY(!closing);
        // The second window must survive the click on the first. It is still open here and is left
        // to cleanup().
        QVERIFY(other->isVisible());
    }
};

QTEST_MAIN(Window1Test)
#include "test_window1.moc"
