#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <functional>
#include <thread>

class QSslSocket;

// A TLS server on 127.0.0.1 for one connection. It runs on a thread of its own because the
// exchange under test blocks the thread that calls it. After the handshake it reads one request
// (up to its Content-length) and then lets its answer talk to the client.
class TlsTestServer {
public:
    using Answer = std::function<void(QSslSocket& client)>;

    TlsTestServer(const QSslCertificate& certificate, const QSslKey& key, Answer answer);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // https://<host>:<port><path>; a host other than 127.0.0.1 must be looked up as 127.0.0.1.
    QString url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;

    // The bytes the client sent; waits for the server to finish first.
    QByteArray request();

private:
    void serve(const QSslCertificate& certificate, const QSslKey& key, const Answer& answer,
               qintptr descriptor);

    quint16 port_ = 0;
    QByteArray request_;
    std::thread thread_;
};

// Answers for the server.
TlsTestServer::Answer replyAndClose(const QByteArray& reply);
TlsTestServer::Answer replyAndStayOpen(const QByteArray& reply);
TlsTestServer::Answer staySilent();
// Sends the header, then the drop again and again (a pause between), up to a count.
TlsTestServer::Answer drip(const QByteArray& header, const QByteArray& drop, int count);
