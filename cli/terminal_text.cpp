/*
 * Swaps control characters one for one, so the text keeps its length in UTF-16 units.
 */
#include "terminal_text.h"

namespace paginox {

QString terminalSafe(QString text) {
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code <= 0x1F || (code >= 0x7F && code <= 0x9F))
            c = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace paginox
