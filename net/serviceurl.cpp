/*
 * Splits a URL by plain text searches, without decoding it, into what the socket needs and what
 * the request needs.
 */
#include "serviceurl.h"

namespace paginox {

ServiceUrl splitServiceUrl(const QString& url) {
    const qsizetype schemeEnd = url.indexOf(QLatin1String("://"));
    const qsizetype hostStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    const qsizetype pathStart = url.indexOf(QLatin1Char('/'), hostStart);
    const QString hostPart =
        pathStart < 0 ? url.mid(hostStart) : url.mid(hostStart, pathStart - hostStart);

    ServiceUrl split;
    split.hostPart = hostPart.toUtf8();
    split.path = pathStart < 0 ? QByteArray("/") : url.mid(pathStart).toUtf8();
    split.host = hostPart;

    // "example.test:8443" gives host "example.test" and port 8443. Text after the colon that is no
    // number up to 65535 stays in the host, and the port remains 443.
    const qsizetype colon = hostPart.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool isPort = false;
        const quint16 port = hostPart.mid(colon + 1).toUShort(&isPort);
        if (isPort) {
            split.host = hostPart.left(colon);
            split.port = port;
        }
    }
    return split;
}

} // namespace paginox
