#pragma once

#include <QString>

namespace paginox {

// A file name may hold control characters: tabs and line breaks would split a printed line, and
// escape sequences would reach the user's terminal. Each control character (U+0000 to U+001F
// and U+007F to U+009F) becomes U+FFFD.
QString terminalSafe(QString text);

} // namespace paginox
