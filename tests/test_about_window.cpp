/*
 * Tests the About window as a user meets it: the place and look of its controls, its fixed size
 * and logo, its reopening, and what keys and clicks do. Window2 is a function as well as a class
 * here: calling it gives the shown window, and the type has to be written with the class keyword.
 * Windows that a test leaves open are deleted by cleanup(), so that the next test starts without
 * one. UrlCatcher takes the addresses that the links would open.
 */
#include "desktop_test_support.h"

#include "Class1.h"
#include "Window2.h"

#include <paginox/LinkLabel.h>
#include <paginox/control_design.h>

#include <build_settings.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace paginox;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::UrlCatcher;

namespace {

const QString website = QString::fromUtf8(settings::websiteAddress);
const QString mail = QStringLiteral("mailto:") + QString::fromUtf8(settings::emailAddress);

// Clicks 5 pixels in from the top left corner, not at the centre, where QTest clicks when given no
// position.
void click(QWidget* control) {
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // Runs after each test function and data row, failed ones too, since a failed QVERIFY or
        // QCOMPARE returns from the test at once.
        qDeleteAll(shownWindows<class Window2>());
        settle();
    }

    void controlsStandAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underlined");
        QTest::addColumn<QColor>("colour");
        // Dark on its own white background, whatever the theme.
        const QColor black(0, 0, 0);
        const QColor blue(0, 0, 255);
        QString shownWebsite = website;
        // The link's text is the address without its last character, while a click still opens the
        // whole address (see linksOpenTheWebsiteAndTheMailAddress).
        shownWebsite.chop(1);
        QTest::newRow("website link") << "StaticText1" << QRect(20, 117, 210, 20) << shownWebsite
                                      << 11 << false << true << blue;
        QTest::newRow("e-mail link")
            << "StaticText2" << QRect(20, 147, 150, 20) << mail << 11 << false << true << blue;
        QTest::newRow("product name") << "StaticText3" << QRect(20, 80, 157, 25) << "Paginox Desk"
                                      << 12 << true << false << black;
        QTest::newRow("version") << "StaticText5" << QRect(195, 83, 90, 22)
                                 << QStringLiteral("Ver. ") +
                                        QString::fromUtf8(settings::longVersion)
                                 << 12 << false << false << black;
    }

    void controlsStandAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, underlined);
        QFETCH(QColor, colour);
        // A dark theme in force while the window is built shows whether the window sets its own
        // colours; inherited ones would be light on dark.
        QPalette dark(QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
        dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark);
        const auto* label = Window2()->findChild<QLabel*>(name);
        // Put back before the first check, because a failing check returns and would leave the
        // dark palette to later tests.
        QApplication::setPalette(before);
        QVERIFY(label);
        QCOMPARE(label->geometry(), geometry);
        const auto* link = qobject_cast<const LinkLabel*>(label);
        QCOMPARE(link ? link->fullText() : label->text(), text);
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().underline(), underlined);
        QCOMPARE(label->palette().color(label->foregroundRole()), colour);
        QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 255));
        if (link) {
            // text() is what the label draws, and it has to fit the width; fullText(), compared
            // above, need not.
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            QCOMPARE(link->toolTip(), link->address().toString());
        }
    }

    void isAWhiteModalDialogOfFixedSizeWithLogoAndCloseButton() {
        class Window2* about = Window2();
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("Paginox Desk"));
        QVERIFY(about->isModal());
        QCOMPARE(about->size(), QSize(300, 180));
        QCOMPARE(about->minimumSize(), QSize(300, 180));
        QCOMPARE(about->maximumSize(), QSize(300, 180));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(255, 255, 255));
        QCOMPARE(about->PushButton1()->geometry(), QRect(216, 150, 69, 20));
        QCOMPARE(about->PushButton1()->text(), QStringLiteral("Close"));
        QCOMPARE(about->Canvas1()->geometry(), QRect(65, 9, 170, 65));
        QVERIFY(!about->Canvas1()->pixmap().isNull());
    }

    // Run at QT_SCALE_FACTOR=2 too, where the logo is its twice-as-large picture.
    void logoIsSharpAtTheScreensPixelRatio() {
        class Window2* about = Window2();
        const QPixmap logo = about->Canvas1()->pixmap();
        QCOMPARE(logo.devicePixelRatio(), about->devicePixelRatioF());
        // At a ratio of 2 the picture must have 340 x 130 pixels to keep its logical size of 170 x
        // 65.
        QCOMPARE(logo.deviceIndependentSize(), QSizeF(170, 65));
    }

    void aboutTwiceShowsOneWindow() {
        QVERIFY(!App()->_kono_Action());
        // value(0) gives null when no window is shown, and the comparison below then fails instead
        // of reading past the list.
        class Window2* first = shownWindows<class Window2>().value(0);
        QVERIFY(!App()->_kono_Action());
        QCOMPARE(shownWindows<class Window2>(), QList<class Window2*>{first});
    }

    void aboutCloseAboutBuildsAFreshWindow() {
        App()->_kono_Action();
        const QPointer<class Window2> first = shownWindows<class Window2>().value(0);
        QVERIFY(first);
        QTest::mouseClick(first->PushButton1(), Qt::LeftButton);
        QVERIFY(shownWindows<class Window2>().isEmpty());
        // About is asked for again before settle(), while the closed window may still exist; the
        // new window must be another one and survive the old one's deletion.
        App()->_kono_Action();
        const QList<class Window2*> shown = shownWindows<class Window2>();
        QCOMPARE(shown.size(), 1);
        settle();
        QVERIFY(!first);
        QCOMPARE(shown[0]->StaticText5()->text(),
                 QStringLiteral("Ver. ") + QString::fromUtf8(settings::longVersion));
    }

    void returnAndEscapeCloseIt_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void returnAndEscapeCloseIt() {
        QFETCH(int, key);
        class Window2* about = Window2();
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        about->PushButton1()->setFocus();
        QTest::keyClick(about->PushButton1(), Qt::Key(key));
        QVERIFY(!about->isVisible());

        // The second round sends the key to the dialog itself, without putting the focus on the
        // button first.
        about = Window2();
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::keyClick(about, Qt::Key(key));
        QVERIFY(!about->isVisible());
    }

    void linksOpenTheWebsiteAndTheMailAddress() {
        UrlCatcher browser(QStringLiteral("https"));
        UrlCatcher mailProgram(QStringLiteral("mailto"));
        class Window2* about = Window2();
        click(about->StaticText1());
        click(about->StaticText2());
        // Comparing whole lists also shows that neither link opened the other's address or opened
        // twice.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(website)});
        QCOMPARE(mailProgram.opened, QList<QUrl>{QUrl(mail)});

        // From the keyboard: a focused link takes Return before the window does.
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        about->StaticText2()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about->StaticText2(), Qt::Key_Return);
        // One from the click and one from Return. The window must still stand, though Return on
        // the Close button closes it.
        QCOMPARE(mailProgram.opened.size(), 2);
        QVERIFY(about->isVisible());
    }
};

int main(int argc, char** argv) {
    // Widgets need the application object, so it is made before the test and outlives it. qExec()
    // returns the number of failures, so 0 means success.
    Class1 app(argc, argv);
    AboutWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_about_window.moc"
