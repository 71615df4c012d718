/*
 * Builds the service's two https addresses from the host in the build settings, and sends posts
 * either through a replacement kept in one static slot or, while that slot is empty, through
 * postForm.
 */
#include <paginox/checkservice.h>

#include <build_settings.h>

#include <utility>

namespace paginox {

namespace {

QString serviceUrl(QLatin1String path) {
    return QLatin1String("https://") + QString::fromUtf8(settings::serviceHost) + path;
}

// Returns a reference so that setServiceExchange can assign to it. No lock guards the slot, so set
// it while no other thread is posting.
ServiceExchange& standIn() {
    static ServiceExchange exchange;
    return exchange;
}

} // namespace

QString updateEndpoint() {
    return serviceUrl(QLatin1String("/www/ssl/vcheck.php"));
}

QString launchReportEndpoint() {
    return serviceUrl(QLatin1String("/www/ssl/kcheck.php"));
}

QByteArray postToService(const QString& url, const FormFields& fields,
                         const ExchangeLimits& limits) {
    if (standIn())
        return standIn()(url, fields, limits);
    return postForm(url, fields, limits);
}

void setServiceExchange(ServiceExchange exchange) {
    standIn() = std::move(exchange);
}

} // namespace paginox
