/*
 * Puts a time limit on a blocking resolver by running it on a detached thread and waiting on a
 * future for its answer.
 */
#include "hostlookup.h"

#include <QHostInfo>

#include <future>
#include <memory>
#include <thread>

namespace paginox {

QList<QHostAddress> systemResolve(const QString& host) {
    return QHostInfo::fromName(host).addresses();
}

QList<QHostAddress> lookUpHost(const QString& host, std::chrono::milliseconds within,
                               const HostResolver& resolve) {
    if (QHostAddress address; address.setAddress(host))
        return {address};

    // The thread owns its share of the result, so it may outlive this call.
    auto result = std::make_shared<std::promise<QList<QHostAddress>>>();
    std::future<QList<QHostAddress>> addresses = result->get_future();
    // Host and resolver are captured by value, as the caller's references may be gone when a late
    // answer comes. Joining instead would bring back the full wait.
    std::thread([result, host, resolve] { result->set_value(resolve(host)); }).detach();
    if (addresses.wait_for(within) != std::future_status::ready)
        return {};
    return addresses.get();
}

} // namespace paginox
