#pragma once

#include <paginox/formbody.h>

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <chrono>

namespace paginox {

struct ExchangeLimits {
    int inactivityTicks;             // time without progress, in ticks of 1/60 second
    std::chrono::milliseconds total; // the longest one exchange may last
    qsizetype maxReplyBytes;         // bytes received beyond this are not taken
};

// Posts the form fields to an https URL over a fresh TLS connection and returns the reply's
// body byte for byte. Every failure only shapes the returned text: nothing connects, or nothing
// arrives, gives empty text; a reply cut short by a limit gives what came until then; a reply
// that ended before its empty line is returned whole. The caller is blocked throughout, and
// nothing but this one connection is serviced meanwhile.
//
// The server's certificate chain and host name are always verified against the system's
// trusted roots; extraTrustedRoots adds authorities to those (the tests' own authority).
QByteArray postForm(const QString& url, const FormFields& fields, const ExchangeLimits& limits,
                    const QList<QSslCertificate>& extraTrustedRoots = {});

} // namespace paginox
