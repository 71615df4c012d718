/*
 * Checks that versionText() joins the three numbers as plain decimals, without separator or
 * padding, so 2, 0 and 10 give 2010.
 */
#include <paginox/versiontext.h>

#include <QtTest>

class VersionTextTest : public QObject {
    Q_OBJECT

private slots:
    void numbersAreWrittenOneAfterAnother_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("bug");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.2.0") << 1 << 2 << 0 << "120";
        QTest::newRow("2.0.10") << 2 << 0 << 10 << "2010";
        QTest::newRow("1.12.0") << 1 << 12 << 0 << "1120";
        // Gives the same text as 1.12.0 above. The text therefore cannot be split back into its
        // numbers or identify a version.
        QTest::newRow("11.2.0") << 11 << 2 << 0 << "1120";
    }
    void numbersAreWrittenOneAfterAnother() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, bug);
        QFETCH(QString, text);
        QCOMPARE(paginox::versionText(major, minor, bug), text);
    }
};

QTEST_GUILESS_MAIN(VersionTextTest)
#include "test_versiontext.moc"
