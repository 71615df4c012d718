#pragma once

#include <paginox/hostresolver.h>

#include <chrono>

namespace paginox {

// The system's name lookup; it blocks for as long as the resolver takes.
QList<QHostAddress> systemResolve(const QString& host);

// The addresses of a host, or none when the lookup fails or has not answered within the given
// time. An address written as such needs no lookup. The lookup runs on a thread of its own, so
// a resolver that hangs (no network, an unanswering name server) is left behind instead of
// holding the caller.
QList<QHostAddress> lookUpHost(const QString& host, std::chrono::milliseconds within,
                               const HostResolver& resolve = systemResolve);

} // namespace paginox
