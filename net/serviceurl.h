#pragma once

#include <QByteArray>
#include <QString>

namespace paginox {

// Where one exchange goes, taken from an https URL.
struct ServiceUrl {
    QString host; // name or address to connect to
    quint16 port = 443;
    QByteArray hostPart; // the URL's host part as written, ":port" included: the Host header
    QByteArray path;     // the request target, "/" at least
};

// The host part runs from after "://" to the next "/"; the rest is the path. A host part that
// ends in ":" and a port number names that port, otherwise the port is 443.
ServiceUrl splitServiceUrl(const QString& url);

} // namespace paginox
