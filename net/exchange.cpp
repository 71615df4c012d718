#include <paginox/exchange.h>

#include "exchangeclock.h"
#include "hostlookup.h"
#include "replyparser.h"
#include "request.h"
#include "serviceurl.h"

#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>

namespace paginox {

namespace {

// Repeats one of the socket's blocking waits until it succeeds, the connection is gone or the
// clock runs out.
template <typename Wait>
bool waitFor(const QSslSocket& socket, const ExchangeClock& clock, Wait wait) {
    while (!clock.expired()) {
        if (wait(clock.msecsLeft()))
            return true;
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return false;
    }
    return false;
}

bool connectEncrypted(QSslSocket& socket, const ServiceUrl& target, const HostResolver& resolve,
                      ExchangeClock& clock) {
    const QList<QHostAddress> addresses =
        lookUpHost(target.host, std::chrono::milliseconds(clock.msecsLeft()),
                   resolve ? resolve : HostResolver(systemResolve));
    for (const QHostAddress& address : addresses) {
        // The certificate must name the host as written, whichever address answers.
        socket.connectToHostEncrypted(address.toString(), target.port, target.host);
        if (waitFor(socket, clock, [&](int msecs) { return socket.waitForConnected(msecs); })) {
            clock.progress();
            if (!waitFor(socket, clock, [&](int msecs) { return socket.waitForEncrypted(msecs); }))
                return false;
            clock.progress();
            return true;
        }
        socket.abort();
        if (clock.expired())
            return false;
    }
    return false;
}

QByteArray readReply(QSslSocket& socket, ExchangeClock& clock, qsizetype maxReplyBytes) {
    ReplyParser reply;
    qsizetype received = 0;
    while (!clock.expired()) {
        // Bytes may already wait unread (they can come with the end of the handshake); a
        // wait would only look for more.
        if (socket.bytesAvailable() == 0)
            socket.waitForReadyRead(clock.msecsLeft());
        const QByteArray bytes = socket.read(maxReplyBytes - received);
        received += bytes.size();
        const qsizetype bodyBefore = reply.body().size();
        reply.append(bytes);
        if (reply.body().size() != bodyBefore)
            clock.progress();
        // Reaching the size limit ends the reply as if the server had closed there.
        if (received >= maxReplyBytes || socket.state() == QAbstractSocket::UnconnectedState)
            return reply.atClose();
    }
    return reply.body();
}

} // namespace

QByteArray postForm(const QString& url, const FormFields& fields, const ExchangeLimits& limits,
                    const ExchangeSurroundings& surroundings) {
    const ServiceUrl target = splitServiceUrl(url);
    ExchangeClock clock(limits.inactivityTicks, limits.total,
                        surroundings.now ? surroundings.now : MonotonicTime(steadyTime));

    QSslSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    if (!surroundings.extraTrustedRoots.isEmpty()) {
        QSslConfiguration configuration = socket.sslConfiguration();
        configuration.addCaCertificates(surroundings.extraTrustedRoots);
        socket.setSslConfiguration(configuration);
    }
    if (!connectEncrypted(socket, target, surroundings.resolveHost, clock))
        return {};

    socket.write(requestBytes(target, formBody(fields)));
    waitFor(socket, clock, [&](int msecs) { return socket.waitForBytesWritten(msecs); });
    const QByteArray replyText = readReply(socket, clock, limits.maxReplyBytes);
    socket.abort();
    return replyText;
}

} // namespace paginox
