#include "desktop_test_support.h"
#include "net_service_stand_in.h"

#include "Class1.h"

#include <paginox/UpdateWin.h>
#include <paginox/checkservice.h>

#include <build_settings.h>

#include <QMessageBox>
#include <QtTest>

using namespace paginox;
using namespace std::chrono_literals;
using paginox::testing::ModalDialogCatcher;
using paginox::testing::ServicePost;
using paginox::testing::ServiceStandIn;
using paginox::testing::settle;
using paginox::testing::shownWindows;

namespace {

QString serviceUrl(const char* path) {
    return "https://" + QString::fromUtf8(settings::serviceHost) + path;
}

// Both requests send the same app_id and version digits and differ in regi, so that one value is
// the argument.
FormFields fieldsNamed(const char* regi) {
    // The version numbers, one after another: 1.2.0 gives 120.
    const QString ver = QString::fromUtf8(settings::longVersion).remove('.');
    return {{"app_id", "3"}, {"ver", ver}, {"regi", regi}};
}

} // namespace

class Class1CheckServiceTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and data row. A notice left open would otherwise
    // be counted by the next one.
    void cleanup() {
        for (UpdateWin* notice : shownWindows<UpdateWin>())
            notice->close();
        settle();
    }

    void openEventSendsTheLaunchReportOnce() {
        ServiceStandIn service("true");
        App()->Event_Open();

        QCOMPARE(service.posts.size(), 1);
        const ServicePost& post = service.posts.first();
        QCOMPARE(post.url, serviceUrl("/www/ssl/kcheck.php"));
        QCOMPARE(post.fields, fieldsNamed("Paginux"));
        QCOMPARE(post.limits.inactivityTicks, 60);
        QCOMPARE(post.limits.total, 3000ms);
        QCOMPARE(post.limits.maxReplyBytes, 1024 * 1024);
        // The reply is dropped: nothing is shown, whatever it says.
        QVERIFY(shownWindows<UpdateWin>().isEmpty());
    }

    void updateCheckAsksTheUpdateEndpointAndShowsTheOutcome_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("notices");
        QTest::newRow("true") << QByteArray("true") << QString() << 1;
        QTest::newRow("false") << QByteArray("false") << QStringLiteral("最新版を使用しています。")
                               << 0;
        QTest::newRow("no reply") << QByteArray()
                                  << QStringLiteral("通信に障害があり、確認できませんでした。")
                                  << 0;
    }
    void updateCheckAsksTheUpdateEndpointAndShowsTheOutcome() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(int, notices);
        ServiceStandIn service(reply);
        QString shown;
        // The catcher has to be in place before the action runs, because a modal box holds up the
        // call until it is answered. In the "true" row no box is expected, so shown stays empty.
        ModalDialogCatcher<QMessageBox> answer([&shown](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });

        QCOMPARE(App()->_upchk_Action(), false);

        QCOMPARE(shown, message);
        QCOMPARE(shownWindows<UpdateWin>().size(), notices);
        QCOMPARE(service.posts.size(), 1);
        const ServicePost& post = service.posts.first();
        QCOMPARE(post.url, serviceUrl("/www/ssl/vcheck.php"));
        QCOMPARE(post.fields, fieldsNamed("Paginox"));
        QCOMPARE(post.limits.inactivityTicks, 600);
        QCOMPARE(post.limits.total, 30000ms);
        QCOMPARE(post.limits.maxReplyBytes, 1024 * 1024);
    }

    void updateCheckReturnsTheReplyBytesUnchanged() {
        // The first three bytes are one UTF-8 character and \xff is never valid UTF-8. Decoding
        // the reply as UTF-8 would lose bytes; with one character for each byte, toLatin1 gives
        // them back exactly.
        const QByteArray reply = "\xe6\x9c\x80\xff\r\n";
        ServiceStandIn service(reply);
        QCOMPARE(App()->UpdateCheck("3", "120", "Paginox").toLatin1(), reply);
    }
};

int main(int argc, char** argv) {
    // Declared before the test object, so the application exists while the tests run and is
    // destroyed after it.
    Class1 app(argc, argv, MenuBarPlacement::PerWindow);
    Class1CheckServiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_class1_checkservice.moc"
