/*
 * Checks how a service URL splits into host, port, host part and path; each data row holds a URL
 * and the four values expected, and the test runs once per row.
 */
#include "serviceurl.h"

#include <QtTest>

using paginox::splitServiceUrl;

class ServiceUrlTest : public QObject {
    Q_OBJECT

private slots:
    void urlSplitsIntoHostPortAndPath_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("hostPart");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("service host")
            << "https://check.zelmont.example/www/ssl/vcheck.php"
            << "check.zelmont.example" << 443 << QByteArray("check.zelmont.example")
            << QByteArray("/www/ssl/vcheck.php");
        // The host loses the port, while hostPart keeps it as the URL writes it.
        QTest::newRow("host with a port") << "https://127.0.0.1:8443/www/ssl/kcheck.php"
                                          << "127.0.0.1" << 8443 << QByteArray("127.0.0.1:8443")
                                          << QByteArray("/www/ssl/kcheck.php");
        // Without a port the result is 443, and without a path it is a single slash.
        QTest::newRow("no path") << "https://check.zelmont.example"
                                 << "check.zelmont.example" << 443
                                 << QByteArray("check.zelmont.example") << QByteArray("/");
        // What follows the colon is no number, so it stays part of the host and the port is 443.
        QTest::newRow("colon without a number")
            << "https://host:www/x"
            << "host:www" << 443 << QByteArray("host:www") << QByteArray("/x");
    }
    void urlSplitsIntoHostPortAndPath() {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QByteArray, hostPart);
        QFETCH(QByteArray, path);
        const paginox::ServiceUrl split = splitServiceUrl(url);
        QCOMPARE(split.host, host);
        // QCOMPARE needs both values to have one type, and the column holds an int.
        QCOMPARE(int(split.port), port);
        QCOMPARE(split.hostPart, hostPart);
        QCOMPARE(split.path, path);
    }
};

QTEST_GUILESS_MAIN(ServiceUrlTest)
#include "test_serviceurl.moc"
