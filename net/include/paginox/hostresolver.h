#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

namespace paginox {

// Answers a name lookup with the host's addresses, or none.
using HostResolver = std::function<QList<QHostAddress>(const QString& host)>;

} // namespace paginox
