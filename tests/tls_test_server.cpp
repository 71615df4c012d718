/*
 * Runs a one-connection TLS server on its own thread, with blocking socket calls instead of an
 * event loop. The constructor returns once the listener has a port; the thread then accepts a
 * client, does the handshake, stores the request in request_ and hands the socket to the answer.
 * The answers made at the end of the file run on that thread too. request_ is read only after the
 * thread has been joined, which is why it needs no lock.
 */
#include "tls_test_server.h"

#include <QDeadlineTimer>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <future>

namespace {

// Bounds every wait of the server, so that a client that misbehaves cannot hold the test
// program forever; nothing is measured against it.
constexpr int patienceMsecs = 60'000;

// Keeps the raw descriptor instead of letting QTcpServer wrap it in a plain QTcpSocket, so that
// serve can give it to a QSslSocket.
class DescriptorServer : public QTcpServer {
public:
    qintptr descriptor = -1;

protected:
    void incomingConnection(qintptr socketDescriptor) override { descriptor = socketDescriptor; }
};

// Expects the header without its closing blank line. "POST / HTTP/1.1\r\nContent-length:
// 12\r\nHost: x" gives 12; a header without exactly this spelling gives 0. On the last line no
// '\r' follows, and the negative length makes mid take the rest.
qsizetype announcedLength(const QByteArray& header) {
    const QByteArray name = "\r\nContent-length: ";
    const qsizetype at = header.indexOf(name);
    if (at < 0)
        return 0;
    const qsizetype start = at + name.size();
    return header.mid(start, header.indexOf('\r', start) - start).toLongLong();
}

QByteArray readRequest(QSslSocket& client) {
    QByteArray bytes;
    for (;;) {
        bytes += client.readAll();
        const qsizetype headerEnd = bytes.indexOf("\r\n\r\n");
        // With the blank line at offset 60 and a length of 12, the request is complete at 60 + 4 +
        // 12 = 76 bytes.
        if (headerEnd >= 0 &&
            bytes.size() >= headerEnd + 4 + announcedLength(bytes.left(headerEnd)))
            return bytes;
        // A timeout or a closed connection ends the reading with what has come so far, unless
        // unread bytes arrived together with the close.
        if (!client.waitForReadyRead(patienceMsecs) && client.bytesAvailable() == 0)
            return bytes;
    }
}

// The short waits let the socket notice the close, as no event loop does it here. The deadline
// covers the whole loop, not each wait.
void waitUntilClientLeaves(QSslSocket& client) {
    const QDeadlineTimer patience(patienceMsecs);
    while (client.state() == QAbstractSocket::ConnectedState && !patience.hasExpired()) {
        client.waitForReadyRead(50);
        client.readAll();
    }
}

void send(QSslSocket& client, const QByteArray& bytes) {
    client.write(bytes);
    client.waitForBytesWritten(patienceMsecs);
}

} // namespace

TlsTestServer::TlsTestServer(const QSslCertificate& certificate, const QSslKey& key,
                             Answer answer) {
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    // Certificate, key and answer are copied or moved in, because the thread outlives the
    // constructor's arguments. It also uses this, so the object must not go away before the join.
    thread_ = std::thread([this, certificate, key, answer = std::move(answer),
                           listening = std::move(listening)]() mutable {
        DescriptorServer listener;
        const bool isListening = listener.listen(QHostAddress::LocalHost);
        // Set on failure too, as 0; otherwise the constructor would wait forever in port.get().
        listening.set_value(isListening ? listener.serverPort() : 0);
        if (isListening && listener.waitForNewConnection(patienceMsecs) && listener.descriptor >= 0)
            serve(certificate, key, answer, listener.descriptor);
    });
    port_ = port.get();
}

TlsTestServer::~TlsTestServer() {
    if (thread_.joinable())
        thread_.join();
}

QString TlsTestServer::url(const QString& path, const QString& host) const {
    return QStringLiteral("https://%1:%2%3").arg(host).arg(port_).arg(path);
}

// Blocks until the answer has finished as well, so the client must have been able to leave by
// then. Further calls find the thread joined and return the same bytes.
QByteArray TlsTestServer::request() {
    if (thread_.joinable())
        thread_.join();
    return request_;
}

void TlsTestServer::serve(const QSslCertificate& certificate, const QSslKey& key,
                          const Answer& answer, qintptr descriptor) {
    QSslSocket client;
    if (!client.setSocketDescriptor(descriptor))
        return;
    client.setLocalCertificate(certificate);
    client.setPrivateKey(key);
    client.startServerEncryption();
    // After a failed handshake request_ stays empty and the answer does not run.
    if (!client.waitForEncrypted(patienceMsecs))
        return;
    request_ = readRequest(client);
    answer(client);
}

TlsTestServer::Answer replyAndClose(const QByteArray& reply) {
    return [reply](QSslSocket& client) {
        send(client, reply);
        client.disconnectFromHost();
        // The close may already be complete, and then there is nothing left to wait for.
        if (client.state() != QAbstractSocket::UnconnectedState)
            client.waitForDisconnected(patienceMsecs);
    };
}

TlsTestServer::Answer replyAndStayOpen(const QByteArray& reply) {
    return [reply](QSslSocket& client) {
        send(client, reply);
        waitUntilClientLeaves(client);
    };
}

TlsTestServer::Answer staySilent() {
    return [](QSslSocket& client) { waitUntilClientLeaves(client); };
}

// Each drop is followed by 20 ms of sleep, so a count of 50 spreads the reply over at least a
// second. A client that leaves ends the loop early.
TlsTestServer::Answer drip(const QByteArray& header, const QByteArray& drop, int count) {
    return [header, drop, count](QSslSocket& client) {
        send(client, header);
        for (int sent = 0; sent < count && client.state() == QAbstractSocket::ConnectedState;
             ++sent) {
            send(client, drop);
            QThread::msleep(20);
        }
        waitUntilClientLeaves(client);
    };
}
