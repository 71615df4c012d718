#pragma once

#include <QByteArray>
#include <QStringList>

namespace paginox {

// UTF-8's byte-order mark, which spreadsheet programs need to read a CSV file as UTF-8.
inline const QByteArray csvByteOrderMark("\xEF\xBB\xBF");

// One CSV record (RFC 4180) in UTF-8, ended by CR LF: a field holding a comma, a double quote,
// CR or LF is quoted, its double quotes doubled.
QByteArray csvRecord(const QStringList& fields);

} // namespace paginox
