/*
 * Checks, byte for byte, the HTTP request built from a service URL and a form body: each data row
 * gives the two and the whole request expected of them, and the test runs once per row.
 */
#include "request.h"

#include <QtTest>

using paginox::requestBytes;
using paginox::splitServiceUrl;

class RequestTest : public QObject {
    Q_OBJECT

private slots:
    void requestCarriesExactlyFiveHeaderLines_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("request");
        // The body goes out as given, its %5F neither decoded nor encoded again: 10 bytes of
        // app%5Fid=3, 7 of ver=120, 12 of regi=Paginox and two ampersands make the 31 of
        // Content-length.
        QTest::newRow("update check")
            << "https://check.zelmont.example/www/ssl/vcheck.php"
            << QByteArray("app%5Fid=3&ver=120&regi=Paginox")
            << QByteArray("POST /www/ssl/vcheck.php HTTP/1.0\r\n"
                          "Accept: */*\r\n"
                          "Accept-Language: en\r\n"
                          "Host: check.zelmont.example\r\n"
                          "Content-type: application/x-www-form-urlencoded\r\n"
                          "Content-length: 31\r\n"
                          "\r\n"
                          "app%5Fid=3&ver=120&regi=Paginox");
        // The port stays in the Host line. An empty body still gets its Content-length, and the
        // request ends with the blank line.
        QTest::newRow("host with a port, empty body")
            << "https://check.zelmont.example:8443/www/ssl/kcheck.php" << QByteArray()
            << QByteArray("POST /www/ssl/kcheck.php HTTP/1.0\r\n"
                          "Accept: */*\r\n"
                          "Accept-Language: en\r\n"
                          "Host: check.zelmont.example:8443\r\n"
                          "Content-type: application/x-www-form-urlencoded\r\n"
                          "Content-length: 0\r\n"
                          "\r\n");
    }
    void requestCarriesExactlyFiveHeaderLines() {
        QFETCH(QString, url);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, request);
        QCOMPARE(requestBytes(splitServiceUrl(url), body), request);
    }
};

QTEST_GUILESS_MAIN(RequestTest)
#include "test_request.moc"
