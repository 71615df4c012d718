/*
 * Checks what a user sees for each reply to the update check: "true" opens a notice window,
 * "false" a message box saying that the version is the latest, and other texts a box saying that
 * the check failed. The tests send replies through one helper that answers the box, then look at
 * the notices on the screen. After each test the notices are closed and the browser catcher must
 * have seen no address.
 */
#include "desktop_test_support.h"

#include <paginox/UpdateWin.h>
#include <paginox/updateoutcome.h>

#include <build_settings.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using paginox::showUpdateOutcome;
using paginox::UpdateWin;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::UrlCatcher;

namespace {

// Shows the outcome of one reply, answering the message box if it raises one; returns that
// box's text, or nothing.
QString showOutcomeAnsweringMessage(const QString& reply) {
    QString message;
    ModalDialogCatcher<QMessageBox> answer([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    showUpdateOutcome(reply);
    return message;
}

// The notices are deleted later, not within close(); settle() lets that happen before the next
// test counts them.
void closeAllNotices() {
    for (UpdateWin* notice : shownWindows<UpdateWin>())
        notice->close();
    settle();
}

} // namespace

class UpdateOutcomeTest : public QObject {
    Q_OBJECT

    // No outcome may reach a real browser.
    UrlCatcher browser{QUrl(QString::fromUtf8(paginox::settings::websiteAddress)).scheme()};

private slots:
    void cleanup() {
        // Closes first, so that an address opened by the closing would be caught by the check as
        // well.
        closeAllNotices();
        QVERIFY(browser.opened.isEmpty());
    }

    // Replies are compared exactly: a line feed or a space beside "true" already makes it a failed
    // check. The messages are Japanese, as no translation is installed here.
    void replyDecidesWhatTheUserSees_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("notices");
        const QString latest = QStringLiteral("最新版を使用しています。");
        const QString failed = QStringLiteral("通信に障害があり、確認できませんでした。");
        QTest::newRow("true") << "true" << QString() << 1;
        QTest::newRow("false") << "false" << latest << 0;
        QTest::newRow("empty (no network)") << "" << failed << 0;
        QTest::newRow("true and a line feed") << "true\n" << failed << 0;
        QTest::newRow("space and true") << " true" << failed << 0;
        QTest::newRow("false and CR LF") << "false\r\n" << failed << 0;
        QTest::newRow("error page") << "<html><body>Not Found</body></html>" << failed << 0;
    }
    void replyDecidesWhatTheUserSees() {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        QFETCH(int, notices);
        QCOMPARE(showOutcomeAnsweringMessage(reply), message);
        QCOMPARE(shownWindows<UpdateWin>().size(), notices);
    }

    void secondTrueBringsTheSameNoticeToTheFront() {
        QCOMPARE(showOutcomeAnsweringMessage(QStringLiteral("true")), QString());
        const QList<UpdateWin*> first = shownWindows<UpdateWin>();
        QCOMPARE(first.size(), 1);

        QCOMPARE(showOutcomeAnsweringMessage(QStringLiteral("true")), QString());
        // Compares the pointers and not just the number, so a notice replaced by a new one fails
        // too.
        QCOMPARE(shownWindows<UpdateWin>(), first);
    }

    void trueAfterTheNoticeWasClosedOpensAFreshOne() {
        QCOMPARE(showOutcomeAnsweringMessage(QStringLiteral("true")), QString());
        // A QPointer turns null when its window is deleted, which is checked below.
        QPointer<UpdateWin> first = shownWindows<UpdateWin>().value(0);
        QVERIFY(first);
        first->PushButton1->click();

        QCOMPARE(showOutcomeAnsweringMessage(QStringLiteral("true")), QString());
        // The closed notice is only waiting for its deletion; the one shown must outlive it.
        settle();
        QVERIFY(first.isNull());
        QCOMPARE(shownWindows<UpdateWin>().size(), 1);
    }
};

QTEST_MAIN(UpdateOutcomeTest)
#include "test_updateoutcome.moc"
