#pragma once

#include <paginox/formbody.h>
#include <paginox/hostresolver.h>
#include <paginox/monotonictime.h>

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

// What an exchange takes from its surroundings besides the network. The program leaves them
// empty; tests trust their own certificate authority, answer name lookups themselves and may
// keep the time the limits are measured in.
struct ExchangeSurroundings {
    QList<QSslCertificate> extraTrustedRoots; // added to the system's trusted roots
    HostResolver resolveHost;                 // empty: the system's name lookup
    MonotonicTime now;                        // empty: the system's steady clock
};

// Posts the form fields to an https URL over a fresh TLS connection and returns the reply's
// body byte for byte. Every failure only shapes the returned text: nothing connects, or nothing
// arrives, gives empty text; a reply cut short by a limit gives what came until then; a reply
// that ended before its empty line is returned whole. The caller is blocked throughout, and
// nothing but this one connection is serviced meanwhile.
//
// The server's certificate chain is always verified, and it must name the host of the URL as
// written there, whichever address the name led to.
QByteArray postForm(const QString& url, const FormFields& fields, const ExchangeLimits& limits,
                    const ExchangeSurroundings& surroundings = {});

} // namespace paginox
