#pragma once

#include <paginox/checkservice.h>

#include <QList>

#include <utility>

namespace paginox::testing {

struct ServicePost {
    QString url;
    FormFields fields;
    ExchangeLimits limits;
};

// Takes the check service's place while it exists: records each post and answers every one
// with the same reply, so that the launch report and Update Check never leave the machine.
class ServiceStandIn {
public:
    explicit ServiceStandIn(QByteArray reply = {}) : reply_(std::move(reply)) {
        setServiceExchange(
            [this](const QString& url, const FormFields& fields, const ExchangeLimits& limits) {
                posts += ServicePost{url, fields, limits};
                return reply_;
            });
    }
    ~ServiceStandIn() { setServiceExchange({}); }
    ServiceStandIn(const ServiceStandIn&) = delete;
    ServiceStandIn& operator=(const ServiceStandIn&) = delete;

    QList<ServicePost> posts;

private:
    QByteArray reply_;
};

} // namespace paginox::testing
