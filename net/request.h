#pragma once

#include "serviceurl.h"

#include <QByteArray>

namespace paginox {

// The whole HTTP/1.0 form POST as it goes on the wire: request line, exactly five header lines,
// an empty line and the body with no line end after it.
QByteArray requestBytes(const ServiceUrl& target, const QByteArray& body);

} // namespace paginox
