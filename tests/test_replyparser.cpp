/*
 * Feeds HTTP replies to a ReplyParser in one or more pieces and compares what body() and atClose()
 * then return. The table-driven test reads both once all pieces are in, while the last test also
 * reads body() between two appends. The two results differ only for a reply whose header never
 * ends.
 */
#include "replyparser.h"

#include <QtTest>

using paginox::ReplyParser;

class ReplyParserTest : public QObject {
    Q_OBJECT

private slots:
    void bodyStartsAfterTheFirstEmptyLine_data() {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("atClose");
        QTest::newRow("CR LF")
            << QByteArrayList{"HTTP/1.0 200 OK\r\nContent-type: text/plain\r\n\r\ntrue"}
            << QByteArray("true") << QByteArray("true");
        QTest::newRow("LF") << QByteArrayList{"HTTP/1.0 200 OK\nServer: x\n\ntrue"}
                            << QByteArray("true") << QByteArray("true");
        QTest::newRow("CR") << QByteArrayList{"HTTP/1.0 200 OK\rServer: x\r\rtrue"}
                            << QByteArray("true") << QByteArray("true");
        // The header's closing CR LF CR LF is cut after its third byte, so the parser has to
        // remember a partial line end from one append to the next.
        QTest::newRow("empty line split across pieces")
            << QByteArrayList{"HTTP/1.0 200 OK\r\n\r", "\nfa", "lse"} << QByteArray("false")
            << QByteArray("false");
        QTest::newRow("empty lines in the body are kept")
            << QByteArrayList{"HTTP/1.0 200 OK\r\n\r\n", "a\r\n\r\nb\n\n"}
            << QByteArray("a\r\n\r\nb\n\n") << QByteArray("a\r\n\r\nb\n\n");
        // Without an empty line body() stays empty, but atClose() returns everything received,
        // status line included.
        QTest::newRow("no empty line before the close")
            << QByteArrayList{"HTTP/1.0 200 OK\r\n", "Server: x\r\n"} << QByteArray()
            << QByteArray("HTTP/1.0 200 OK\r\nServer: x\r\n");
        // Here the header did end, so atClose() is empty too instead of returning the header
        // bytes.
        QTest::newRow("empty body")
            << QByteArrayList{"HTTP/1.0 204 No Content\r\n\r\n"} << QByteArray() << QByteArray();
    }
    void bodyStartsAfterTheFirstEmptyLine() {
        QFETCH(QByteArrayList, pieces);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, atClose);
        ReplyParser reply;
        for (const QByteArray& piece : pieces)
            reply.append(piece);
        QCOMPARE(reply.body(), body);
        QCOMPARE(reply.atClose(), atClose);
    }

    void headerBytesAreHeldBackUntilTheEmptyLine() {
        ReplyParser reply;
        reply.append("HTTP/1.0 200 OK\r\n");
        QCOMPARE(reply.body(), QByteArray());
        // This CR LF follows the one ending the first piece and completes the empty line, leaving
        // only "t" as body.
        reply.append("\r\nt");
        QCOMPARE(reply.body(), QByteArray("t"));
    }
};

QTEST_GUILESS_MAIN(ReplyParserTest)
#include "test_replyparser.moc"
