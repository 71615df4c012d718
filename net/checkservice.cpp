#include <paginox/checkservice.h>

#include <build_settings.h>

namespace paginox {

namespace {
QString serviceUrl(QLatin1String path) {
    return QLatin1String("https://") + QString::fromUtf8(settings::serviceHost) + path;
}
} // namespace

QString updateEndpoint() {
    return serviceUrl(QLatin1String("/www/ssl/vcheck.php"));
}

QString launchReportEndpoint() {
    return serviceUrl(QLatin1String("/www/ssl/kcheck.php"));
}

} // namespace paginox
