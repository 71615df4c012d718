/*
 * Checks the escaping of form values and the joining of pairs into a request body. Qt Test runs
 * each test slot once for every row set up by the slot of the same name plus _data.
 */
#include <paginox/formbody.h>

#include <QtTest>

using paginox::encodeFormValue;
using paginox::formBody;

class FormBodyTest : public QObject {
    Q_OBJECT

private slots:
    void valueIsEscapedByTheServiceTable_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("space") << "a b" << QByteArray("a+b");
        QTest::newRow("plus") << "a+b" << QByteArray("a%2Bb");
        QTest::newRow("hyphen and underscore") << "1-2_3" << QByteArray("1%2D2%5F3");
        QTest::newRow("full stop, colon, question mark") << "x.y:z?" << QByteArray("x.y:z?");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("every escaped character")
            << "%&=,/\\][{}`~-_()*^$#!+;<>\r\n"
            << QByteArray("%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B%3B"
                          "%3C%3E%0D%0A");
        // Each percent sign becomes %25 and the result is not escaped again; text that already
        // looks escaped is not decoded either.
        QTest::newRow("percent escaped once") << "%41 %2B" << QByteArray("%2541+%252B");
        QTest::newRow("other ASCII passes") << "AZaz09.:?'\"|\t@" << QByteArray("AZaz09.:?'\"|\t@");
        // The UTF-8 bytes pass unescaped, where common URL encoders would write %E7%89%88 for the
        // first character.
        QTest::newRow("non-ASCII goes out as UTF-8")
            << "版 é" << QByteArray("\xe7\x89\x88+\xc3\xa9");
    }
    void valueIsEscapedByTheServiceTable() {
        QFETCH(QString, value);
        QFETCH(QByteArray, sent);
        QCOMPARE(encodeFormValue(value), sent);
    }

    void bodyJoinsEscapedPairsInOrder_data() {
        QTest::addColumn<QString>("regi");
        QTest::addColumn<QByteArray>("body");
        // Keys are escaped like values, so app_id becomes app%5Fid, while the joining = and & stay
        // bare.
        QTest::newRow("update check") << "Paginox" << QByteArray("app%5Fid=3&ver=120&regi=Paginox");
        QTest::newRow("launch report")
            << "Paginux" << QByteArray("app%5Fid=3&ver=120&regi=Paginux");
        // An empty value keeps its key and equals sign.
        QTest::newRow("empty value") << "" << QByteArray("app%5Fid=3&ver=120&regi=");
    }
    void bodyJoinsEscapedPairsInOrder() {
        QFETCH(QString, regi);
        QFETCH(QByteArray, body);
        QCOMPARE(formBody({{"app_id", "3"}, {"ver", "120"}, {"regi", regi}}), body);
    }
};

QTEST_GUILESS_MAIN(FormBodyTest)
#include "test_formbody.moc"
