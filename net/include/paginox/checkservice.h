#pragma once

#include <paginox/exchange.h>

#include <QString>

#include <chrono>
#include <functional>

namespace paginox {

// Beyond the time without progress, a slow or hostile server is held to a total length and a
// reply size, so that it cannot keep the waiting program frozen.
inline constexpr qsizetype maxServiceReplyBytes = 1024 * 1024;
inline constexpr ExchangeLimits updateCheckLimits{10 * 60, std::chrono::seconds(30),
                                                  maxServiceReplyBytes};
inline constexpr ExchangeLimits launchReportLimits{1 * 60, std::chrono::seconds(3),
                                                   maxServiceReplyBytes};

// https://<service host>/www/ssl/vcheck.php
QString updateEndpoint();
// https://<service host>/www/ssl/kcheck.php
QString launchReportEndpoint();

using ServiceExchange = std::function<QByteArray(const QString& url, const FormFields& fields,
                                                 const ExchangeLimits& limits)>;

// Posts to the check service through postForm. Tests of the program put a stand-in exchange in
// its place, so that starting the program or choosing Update Check under test never leaves the
// machine; an empty one restores postForm.
QByteArray postToService(const QString& url, const FormFields& fields,
                         const ExchangeLimits& limits);
void setServiceExchange(ServiceExchange exchange);

} // namespace paginox
