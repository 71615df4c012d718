/*
 * Checks the update notice window in two ways: its texts, geometry and flags are read straight
 * after construction, and clicks, keys and the close box are tried on a shown window. Tests that
 * expect the window to be destroyed create it with new and watch it through a QPointer, which
 * turns null on destruction. Tests in which it stays open keep it on the stack. In the button test
 * the URL catcher has to exist before the click or key that may open the website.
 */
#include "desktop_test_support.h"

#include <paginox/UpdateWin.h>

#include <build_settings.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using paginox::UpdateWin;
using paginox::testing::settle;
using paginox::testing::UrlCatcher;

namespace {
const QUrl website(QString::fromUtf8(paginox::settings::websiteAddress));
} // namespace

class UpdateWinTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsLaidOutAsDesigned() {
        UpdateWin window;
        QCOMPARE(window.windowTitle(), QStringLiteral("ヴァージョンアップ情報"));
        QCOMPARE(window.size(), QSize(250, 100));
        QCOMPARE(window.minimumSize(), QSize(64, 64));
        QCOMPARE(window.maximumSize(), QSize(32000, 32000));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.isModal());

        QCOMPARE(window.Label1->text(), QStringLiteral("新しいバージョンが公開されています。"));
        QCOMPARE(window.Label1->geometry(), QRect(10, 15, 230, 20));
        // Masking with one flag compares that bit alone, so other interaction flags may be set
        // without failing here.
        QCOMPARE(window.Label1->textInteractionFlags() & Qt::TextSelectableByMouse,
                 Qt::TextInteractionFlags());
        QCOMPARE(window.PushButton1->text(), QStringLiteral("また後で"));
        QCOMPARE(window.PushButton1->geometry(), QRect(160, 55, 80, 20));
        QCOMPARE(window.PushButton2->text(), QStringLiteral("サイトを見に行く"));
        QCOMPARE(window.PushButton2->geometry(), QRect(10, 55, 140, 20));
        QVERIFY(window.PushButton2->isDefault());
        QVERIFY(!window.PushButton1->isDefault());
    }

    void resizingLeavesTheControlsInPlace() {
        UpdateWin window;
        window.resize(600, 400);
        QCOMPARE(window.PushButton1->geometry(), QRect(160, 55, 80, 20));
        // At 64 by 64, the minimum size, PushButton2 reaches beyond the window: it ends at x 150
        // and y 75. It must still keep its place instead of being squeezed in.
        window.resize(64, 64);
        QCOMPARE(window.PushButton2->geometry(), QRect(10, 55, 140, 20));
    }

    // A key of 0 means a mouse click on the named button. Any other key is sent as a key press,
    // and the button name stays empty.
    void buttonsCloseTheWindowAndOnlyTheMainOneOpensTheWebsite_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("また後で") << "PushButton1" << 0 << QList<QUrl>();
        QTest::newRow("サイトを見に行く") << "PushButton2" << 0 << QList<QUrl>{website};
        QTest::newRow("Return") << QString() << int(Qt::Key_Return) << QList<QUrl>{website};
        QTest::newRow("Enter") << QString() << int(Qt::Key_Enter) << QList<QUrl>{website};
    }
    void buttonsCloseTheWindowAndOnlyTheMainOneOpensTheWebsite() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QList<QUrl>, opened);
        UrlCatcher browser(website.scheme());
        QPointer<UpdateWin> window = new UpdateWin;
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        if (key) {
            // Whichever button has the focus, Return belongs to the default button.
            window->PushButton1->setFocus();
            QTest::keyClick(window->PushButton1, Qt::Key(key));
        } else {
            QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        }
        // Compared before settle(), so the address must already have been opened when the click or
        // key press returns.
        QCOMPARE(browser.opened, opened);
        settle();
        QVERIFY(window.isNull());
    }

    void escapeDoesNotCloseTheWindow() {
        UpdateWin window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
    }

    void closeBoxLeavesNothingBehind() {
        QPointer<UpdateWin> window = new UpdateWin;
        window->show();
        QVERIFY(window->close());
        // A widget that deletes itself on close does so by a deferred delete, so the pointer is
        // checked only after settle().
        settle();
        QVERIFY(window.isNull());
    }
};

QTEST_MAIN(UpdateWinTest)
#include "test_updatewin.moc"
