#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace paginox {

// Field names and values in the order they are sent.
using FormFields = QList<std::pair<QString, QString>>;

// The service's own form escaping: a fixed set of ASCII characters becomes "%" and two hex
// digits, a space becomes "+", everything else (non-ASCII included, as UTF-8) goes out bare.
QByteArray encodeFormValue(const QString& text);

// name=value pairs joined by "&", names and values escaped by encodeFormValue.
QByteArray formBody(const FormFields& fields);

} // namespace paginox
