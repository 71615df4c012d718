/*
 * Runs postForm against a local TLS server and checks the request it sends, the reply text it
 * returns and when it gives up. Each test starts a TlsTestServer with a certificate and a scripted
 * answer, posts a form to its URL and compares both ends. The surroundings passed to postForm
 * replace its trusted roots and host lookup, and in one test its clock, so the exchange stays on
 * this machine. Failures show up as an empty reply, so tests that need to tell a refusal from
 * silence also look at what the server received.
 */
#include "tls_test_certificates.h"
#include "tls_test_server.h"

#include <paginox/checkservice.h>
#include <paginox/exchange.h>
#include <paginox/versiontext.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

using namespace paginox;
using namespace std::chrono_literals;

// Qt Test keeps the values of data rows in QVariant, which needs these types declared before
// addColumn and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TlsTestServer::Answer)
Q_DECLARE_METATYPE(ExchangeLimits)

namespace {

const FormFields launchReportFields{
    {"app_id", "3"}, {"ver", versionText(1, 2, 0)}, {"regi", "Paginux"}};

// Replies that end with the server's close get a long wait, so that a loaded machine cannot cut
// them short; replies that end by a limit get a short one, to keep the suite fast.
constexpr ExchangeLimits patient{10 * 60, 60s, 4096};
// Inactivity is counted in ticks of 1/60 second: 30 ticks are half a second, and the 10 * 60 of
// the patient limits are ten seconds.
constexpr ExchangeLimits shortWait{30, 60s, 4096};

// A wait must not end before its limit; after it, a loaded machine may take a while to notice.
qint64 latestEndOfWait(qint64 limitMsecs) {
    // For a wait of 500 ms this allows 3000 ms.
    return 2 * limitMsecs + 2000;
}

} // namespace

class ExchangeTest : public QObject {
    Q_OBJECT

    TestCertificates certificates;
    // Filled by the lookup in surroundings() and emptied by init() before each test and data row,
    // so it holds only the names of the current exchange.
    QStringList hostsLookedUp;

    // Trusts the test's authority; every name is looked up as 127.0.0.1.
    ExchangeSurroundings surroundings() {
        ExchangeSurroundings surroundings;
        surroundings.extraTrustedRoots = {certificates.authority};
        // The lookup captures this object to record the name, so the surroundings must not outlive
        // the test object.
        surroundings.resolveHost = [this](const QString& host) {
            hostsLookedUp += host;
            return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)};
        };
        return surroundings;
    }

private slots:
    // Runs once before the other tests. The certificates have to exist by then, because some data
    // functions put them into their rows.
    void initTestCase() { certificates = makeTestCertificates(); }
    void init() { hostsLookedUp.clear(); }

    void requestIsWrittenByteForByte_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("regi");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("update check") << "/www/ssl/vcheck.php"
                                      << "Paginox" << QByteArray("app%5Fid=3&ver=120&regi=Paginox");
        QTest::newRow("launch report")
            << "/www/ssl/kcheck.php"
            << "Paginux" << QByteArray("app%5Fid=3&ver=120&regi=Paginux");
    }
    // The whole request is compared as one text, so the order and spelling of the header lines
    // count too. Both rows have a body of 31 bytes, since "Paginox" and "Paginux" are equally
    // long; a row with a body of another length would need its own Content-length.
    void requestIsWrittenByteForByte() {
        QFETCH(QString, path);
        QFETCH(QString, regi);
        QFETCH(QByteArray, body);
        TlsTestServer server(certificates.server, certificates.serverKey,
                             replyAndClose("HTTP/1.0 200 OK\r\n\r\ntrue"));
        const FormFields fields{{"app_id", "3"}, {"ver", versionText(1, 2, 0)}, {"regi", regi}};

        QCOMPARE(postForm(server.url(path), fields, patient, surroundings()), "true");

        const QByteArray hostPart = server.url({}).mid(8).toUtf8();
        QCOMPARE(server.request(), "POST " + path.toUtf8() +
                                       " HTTP/1.0\r\n"
                                       "Accept: */*\r\n"
                                       "Accept-Language: en\r\n"
                                       "Host: " +
                                       hostPart +
                                       "\r\n"
                                       "Content-type: application/x-www-form-urlencoded\r\n"
                                       "Content-length: 31\r\n"
                                       "\r\n" +
                                       body);
    }

    // The reply text is what follows the first empty line, whatever the status. Without an empty
    // line it is everything received, header lines included. Rows whose server closes use the
    // patient wait; rows that can end only by silence use the short one.
    void replyTextIsTheBodyOrWhatCameBeforeTheWaitEnded_data() {
        QTest::addColumn<TlsTestServer::Answer>("answer");
        QTest::addColumn<int>("inactivityTicks");
        QTest::addColumn<QByteArray>("replyText");

        const QByteArray page = "<html><body>Not Found</body></html>\r\n";
        const QByteArray okHeader = "HTTP/1.0 200 OK\r\nContent-type: text/plain\r\n\r\n";
        QTest::newRow("plain body, then close") << replyAndClose("HTTP/1.0 200 OK\r\n\r\ntrue")
                                                << patient.inactivityTicks << QByteArray("true");
        QTest::newRow("body ending in a line feed")
            << replyAndClose(okHeader + "true\n") << patient.inactivityTicks
            << QByteArray("true\n");
        QTest::newRow("header with bare line feeds")
            << replyAndClose("HTTP/1.0 200 OK\nContent-type: text/plain\n\nfalse")
            << patient.inactivityTicks << QByteArray("false");
        QTest::newRow("404 with a page")
            << replyAndClose("HTTP/1.0 404 Not Found\r\nContent-type: text/html\r\n\r\n" + page)
            << patient.inactivityTicks << page;
        QTest::newRow("closed before the empty line")
            << replyAndClose("HTTP/1.0 200 OK\r\nContent-type: text/plain\r\n")
            << patient.inactivityTicks
            << QByteArray("HTTP/1.0 200 OK\r\nContent-type: text/plain\r\n");
        QTest::newRow("silence after the connection")
            << staySilent() << shortWait.inactivityTicks << QByteArray();
        QTest::newRow("silence after a header")
            << replyAndStayOpen(okHeader) << shortWait.inactivityTicks << QByteArray();
        QTest::newRow("whole body, connection kept open")
            << replyAndStayOpen(okHeader + "true") << shortWait.inactivityTicks
            << QByteArray("true");
        // The limit covers the header and body together. The header here has 45 bytes, so 4096 -
        // 45 = 4051 bytes of the body are returned, although the server sends three times the
        // limit.
        QTest::newRow("reply over the size limit")
            << replyAndStayOpen(okHeader + QByteArray(3 * shortWait.maxReplyBytes, 'y'))
            << patient.inactivityTicks
            << QByteArray(shortWait.maxReplyBytes - okHeader.size(), 'y');
        // No empty line ever comes, so the text is returned raw up to the limit: the 17 bytes of
        // the status line and 4079 more.
        QTest::newRow("header alone over the size limit")
            << replyAndStayOpen("HTTP/1.0 200 OK\r\n" +
                                QByteArray(3 * shortWait.maxReplyBytes, 'h'))
            << patient.inactivityTicks
            << "HTTP/1.0 200 OK\r\n" + QByteArray(shortWait.maxReplyBytes - 17, 'h');
    }
    void replyTextIsTheBodyOrWhatCameBeforeTheWaitEnded() {
        QFETCH(TlsTestServer::Answer, answer);
        QFETCH(int, inactivityTicks);
        QFETCH(QByteArray, replyText);
        TlsTestServer server(certificates.server, certificates.serverKey, answer);
        // The total limit is far above either wait without progress, so it does not decide how a
        // row ends.
        const ExchangeLimits limits{inactivityTicks, 60s, shortWait.maxReplyBytes};

        QCOMPARE(
            postForm(server.url("/www/ssl/vcheck.php"), launchReportFields, limits, surroundings()),
            replyText);
        // The request has to arrive even in the rows where the server says nothing, which shows
        // that an empty reply there comes from the silence and not from a failed connection.
        QVERIFY(server.request().startsWith("POST /www/ssl/vcheck.php HTTP/1.0\r\n"));
    }

    void silenceEndsTheWaitAfterTheTimeWithoutProgress_data() {
        QTest::addColumn<TlsTestServer::Answer>("answer");
        QTest::addColumn<ExchangeLimits>("limits");
        QTest::addColumn<QByteArray>("replyText");
        const QByteArray okHeader = "HTTP/1.0 200 OK\r\n\r\n";
        QTest::newRow("launch report, silence after the connection")
            << staySilent() << launchReportLimits << QByteArray();
        QTest::newRow("launch report, silence after part of the body")
            << replyAndStayOpen(okHeader + "tr") << launchReportLimits << QByteArray("tr");
        QTest::newRow("half a second, silence after the connection")
            << staySilent() << ExchangeLimits{30, 60s, 4096} << QByteArray();
    }
    void silenceEndsTheWaitAfterTheTimeWithoutProgress() {
        QFETCH(TlsTestServer::Answer, answer);
        QFETCH(ExchangeLimits, limits);
        QFETCH(QByteArray, replyText);
        TlsTestServer server(certificates.server, certificates.serverKey, answer);
        // Turns ticks into milliseconds: 30 * 1000 / 60 = 500.
        const qint64 silenceMsecs = limits.inactivityTicks * 1000 / 60;

        QElapsedTimer waited;
        waited.start();
        QCOMPARE(
            postForm(server.url("/www/ssl/kcheck.php"), launchReportFields, limits, surroundings()),
            replyText);
        // The lower bound is exact, since giving up early would be an error. The upper one is
        // loose, because the time measured also includes the connection and the TLS handshake.
        QCOMPARE_GE(waited.elapsed(), silenceMsecs);
        QCOMPARE_LT(waited.elapsed(), latestEndOfWait(silenceMsecs));
    }

    void serverThatKeepsDrippingIsCutOffByTheTotalLimit() {
        // Each drop comes well within the time without progress, so only the total limit can
        // end the exchange before the server has sent them all. The exchange's time moves on a
        // few milliseconds each time it is read: a second without progress takes dozens of
        // waits without a drop, and the total limit a few hundred readings, however slowly the
        // machine runs either side.
        const int drops = 3000;
        TlsTestServer server(certificates.server, certificates.serverKey,
                             drip("HTTP/1.0 200 OK\r\n\r\n", "x", drops));
        std::chrono::milliseconds now{0};
        ExchangeSurroundings stepping = surroundings();
        // Each reading moves the time on by 10 ms, so the exchange's time depends on how often it
        // looks at the clock and not on how fast the machine is.
        stepping.now = [&now] { return now += 10ms; };

        const QByteArray reply = postForm(server.url("/www/ssl/kcheck.php"), launchReportFields,
                                          launchReportLimits, stepping);

        QCOMPARE_GE(now, launchReportLimits.total);
        // The reply has to be a part of the drops: some arrived, but fewer than all, and only the
        // body's letter is in it, so the header was removed even though the exchange was cut off.
        QVERIFY(!reply.isEmpty());
        QVERIFY(reply.size() < drops);
        QCOMPARE(reply, QByteArray(reply.size(), 'x'));
    }

    // The service's certificate names its host, not an address: the exchange must look the
    // name up and still hold the server to that name.
    void exchangeByHostNameNeedsACertificateNamingThatHost_data() {
        QTest::addColumn<QSslCertificate>("certificate");
        QTest::addColumn<QByteArray>("replyText");
        QTest::newRow("certificate naming only localhost")
            << certificates.localhostServer << QByteArray("true");
        // The name is looked up as this very address, yet a certificate for the address is not
        // enough: the check goes by the name in the URL.
        QTest::newRow("certificate naming only the address")
            << certificates.addressServer << QByteArray();
        QTest::newRow("certificate for another name")
            << certificates.otherNameServer << QByteArray();
    }
    void exchangeByHostNameNeedsACertificateNamingThatHost() {
        QFETCH(QSslCertificate, certificate);
        QFETCH(QByteArray, replyText);
        TlsTestServer server(certificate, certificates.serverKey,
                             replyAndClose("HTTP/1.0 200 OK\r\n\r\ntrue"));
        const QString url = server.url("/www/ssl/vcheck.php", QStringLiteral("localhost"));

        QCOMPARE(postForm(url, launchReportFields, patient, surroundings()), replyText);

        // The name has to be looked up exactly once, and also in the rows where the certificate is
        // then refused.
        QCOMPARE(hostsLookedUp, QStringList{QStringLiteral("localhost")});
        // An empty reply text marks the rows in which the exchange has to be refused. There the
        // server must have received nothing, so the form is held back until the certificate has
        // been accepted.
        if (replyText.isEmpty())
            QCOMPARE(server.request(), QByteArray());
        else
            QVERIFY(server.request().contains(
                "\r\nHost: " + url.mid(8).section('/', 0, 0).toUtf8() + "\r\n"));
    }

    // Each row breaks one of the two conditions and keeps the other, so each has to be enough to
    // stop the exchange by itself.
    void serverWhoseCertificateCannotBeTrustedGetsNoRequest_data() {
        QTest::addColumn<bool>("trustTheTestAuthority");
        QTest::addColumn<bool>("certificateNamesTheHost");
        QTest::newRow("authority the client does not trust") << false << true;
        QTest::newRow("certificate for another name") << true << false;
    }
    void serverWhoseCertificateCannotBeTrustedGetsNoRequest() {
        QFETCH(bool, trustTheTestAuthority);
        QFETCH(bool, certificateNamesTheHost);
        TlsTestServer server(certificateNamesTheHost ? certificates.server
                                                     : certificates.otherNameServer,
                             certificates.serverKey, replyAndClose("HTTP/1.0 200 OK\r\n\r\ntrue"));
        ExchangeSurroundings untrusting = surroundings();
        if (!trustTheTestAuthority)
            untrusting.extraTrustedRoots.clear();

        QCOMPARE(
            postForm(server.url("/www/ssl/vcheck.php"), launchReportFields, patient, untrusting),
            QByteArray());
        // An empty reply could also come from a silent server; only the empty request shows that
        // the form was not sent.
        QCOMPARE(server.request(), QByteArray());
    }

    void refusedConnectionGivesEmptyText() {
        // Listening without a port number lets the system choose a free one. It is closed again
        // before the exchange, so nothing should answer there. The number has to be read before
        // close(), which forgets it.
        QTcpServer closedPort;
        QVERIFY(closedPort.listen(QHostAddress::LocalHost));
        const quint16 port = closedPort.serverPort();
        closedPort.close();

        QCOMPARE(postForm(QStringLiteral("https://127.0.0.1:%1/www/ssl/vcheck.php").arg(port),
                          launchReportFields, patient, surroundings()),
                 QByteArray());
    }
};

// Runs the tests without a graphical application, so no display is needed. The .moc file has to be
// included after the class, because a class with Q_OBJECT defined in a .cpp file gets its
// generated code that way.
QTEST_GUILESS_MAIN(ExchangeTest)
#include "test_exchange.moc"
