#include "exchangeclock.h"

#include <paginox/checkservice.h>

#include <QtTest>

using namespace paginox;

Q_DECLARE_METATYPE(ExchangeLimits)

// The clock reads the test's own time, set by hand in milliseconds and microseconds past them.
class ExchangeClockTest : public QObject {
    Q_OBJECT

    qint64 now = 0;
    qint64 micros = 0;

    ExchangeClock clockFor(const ExchangeLimits& limits, qint64 startMicros = 0) {
        now = 0;
        micros = startMicros;
        return ExchangeClock(limits.inactivityTicks, limits.total, [this] {
            return std::chrono::milliseconds(now) + std::chrono::microseconds(micros);
        });
    }

    // The waits of the launch report and of the update check, in milliseconds. One tick of
    // 1/60 second, rounded up, is 17 ms.
    static void addWaits() {
        QTest::addColumn<ExchangeLimits>("limits");
        QTest::addColumn<qint64>("silence");
        QTest::addColumn<qint64>("total");
        QTest::newRow("launch report") << launchReportLimits << qint64(1000) << qint64(3000);
        QTest::newRow("update check") << updateCheckLimits << qint64(10000) << qint64(30000);
    }

private slots:
    void silenceEndsTheWaitOneTickAfterItsLength_data() { addWaits(); }
    void silenceEndsTheWaitOneTickAfterItsLength() {
        QFETCH(ExchangeLimits, limits);
        QFETCH(qint64, silence);
        ExchangeClock clock = clockFor(limits);
        QCOMPARE(clock.msecsLeft(), silence + 17);

        now = silence;
        QVERIFY(!clock.expired());
        now = silence + 16;
        QVERIFY(!clock.expired());
        now = silence + 17;
        QVERIFY(clock.expired());
        QCOMPARE(clock.msecsLeft(), 0);
    }

    void progressSetsTheDeadlineAfresh_data() { addWaits(); }
    void progressSetsTheDeadlineAfresh() {
        QFETCH(ExchangeLimits, limits);
        QFETCH(qint64, silence);
        ExchangeClock clock = clockFor(limits);

        now = silence;
        clock.progress();
        QCOMPARE(clock.msecsLeft(), silence + 17);
        now = 2 * silence;
        QVERIFY(!clock.expired());
        now = 2 * silence + 17;
        QVERIFY(clock.expired());
    }

    void totalLimitEndsTheWaitDespiteProgress_data() { addWaits(); }
    void totalLimitEndsTheWaitDespiteProgress() {
        QFETCH(ExchangeLimits, limits);
        QFETCH(qint64, silence);
        QFETCH(qint64, total);
        ExchangeClock clock = clockFor(limits);

        for (now = 0; now < total; now += silence / 2) {
            clock.progress();
            QVERIFY2(!clock.expired(), qPrintable(QString::number(now)));
        }
        now = total - 1;
        clock.progress();
        QVERIFY(!clock.expired());
        QCOMPARE(clock.msecsLeft(), 1);
        now = total;
        clock.progress();
        QVERIFY(clock.expired());
        QCOMPARE(clock.msecsLeft(), 0);
    }

    // A clock started within a millisecond must not count that millisecond as passed.
    void waitsEndNoEarlierThanTheirLength_data() { addWaits(); }
    void waitsEndNoEarlierThanTheirLength() {
        QFETCH(ExchangeLimits, limits);
        QFETCH(qint64, total);
        ExchangeClock clock = clockFor(limits, 900);

        for (now = 0; now < total; now += 100)
            clock.progress();
        now = total;
        micros = 899;
        QVERIFY(!clock.expired());
        QCOMPARE(clock.msecsLeft(), 1);
        micros = 900;
        QVERIFY(clock.expired());
    }

    // The exchange waits on the socket for msecsLeft(): that must reach the moment the wait
    // ends, and not overshoot it, from any point within a tick.
    void msecsLeftReachesTheEndOfTheWaitExactly_data() {
        QTest::addColumn<qint64>("progressAt");
        for (const qint64 at : {0, 1, 16, 17, 18, 333, 999})
            QTest::addRow("progress at %lld ms", static_cast<long long>(at)) << at;
    }
    void msecsLeftReachesTheEndOfTheWaitExactly() {
        QFETCH(qint64, progressAt);
        ExchangeClock clock = clockFor(launchReportLimits);
        now = progressAt;
        clock.progress();
        const int left = clock.msecsLeft();

        now = progressAt + left - 1;
        QVERIFY(!clock.expired());
        now = progressAt + left;
        QVERIFY(clock.expired());
    }
};

QTEST_GUILESS_MAIN(ExchangeClockTest)
#include "test_exchangeclock.moc"
