/*
 * Checks lookUpHost with resolvers supplied by the tests, so no real name server is asked. A
 * written address bypasses the resolver; otherwise its answer counts only if it comes within the
 * wait.
 */
#include "hostlookup.h"

#include <QtTest>

#include <atomic>
#include <future>
#include <memory>

using namespace std::chrono_literals;
using paginox::lookUpHost;

class HostLookupTest : public QObject {
    Q_OBJECT

private slots:
    void addressWrittenAsSuchNeedsNoLookup() {
        bool asked = false;
        const auto resolver = [&asked](const QString&) {
            asked = true;
            return QList<QHostAddress>();
        };
        // Even a wait of zero is enough here.
        QCOMPARE(lookUpHost("127.0.0.1", 0ms, resolver),
                 QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});
        QVERIFY(!asked);
    }

    void answerWithinTheWaitIsTaken_data() {
        QTest::addColumn<QList<QHostAddress>>("answer");
        QTest::newRow("addresses") << QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)};
        // A failed lookup gives an empty list, the same result as a lookup that ran out of time.
        QTest::newRow("lookup failed") << QList<QHostAddress>();
    }
    void answerWithinTheWaitIsTaken() {
        QFETCH(QList<QHostAddress>, answer);
        QString askedFor;
        const auto resolver = [&](const QString& host) {
            askedFor = host;
            return answer;
        };
        QCOMPARE(lookUpHost("check.zelmont.example", 60s, resolver), answer);
        QCOMPARE(askedFor, QStringLiteral("check.zelmont.example"));
    }

    void lookupThatDoesNotAnswerIsLeftBehind() {
        // The resolver hangs until the test lets it go, after the lookup has given up on it.
        auto release = std::make_shared<std::promise<void>>();
        // Shared, since the resolver still uses it after lookUpHost has returned.
        auto finished = std::make_shared<std::promise<void>>();
        const auto resolver = [released = release->get_future().share(), finished](const QString&) {
            released.wait();
            finished->set_value();
            return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)};
        };

        // The resolver would have answered with an address, so the empty list comes from giving up
        // on it.
        QCOMPARE(lookUpHost("check.zelmont.example", 50ms, resolver), QList<QHostAddress>());

        std::future<void> resolverDone = finished->get_future();
        // Released only after the result is checked; the wait below then lets the resolver finish
        // before the test ends.
        release->set_value();
        resolverDone.wait();
    }
};

QTEST_GUILESS_MAIN(HostLookupTest)
#include "test_hostlookup.moc"
