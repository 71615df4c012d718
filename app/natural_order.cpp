/*
 * Walks both texts with a cursor in each, taking a whole digit run from both or one character from
 * both until they differ or one ends. Digit runs are compared as text, so a long number cannot
 * overflow.
 */
#include "natural_order.h"

namespace paginox {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The end of the run of digits that starts at i.
qsizetype digitsEnd(const QString& text, qsizetype i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

qsizetype skipZeros(const QString& text, qsizetype i, qsizetype end) {
    // Keeps the last digit, so "000" becomes "0" and not an empty run.
    while (i + 1 < end && text[i] == u'0')
        ++i;
    return i;
}

} // namespace

int naturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype aEnd = digitsEnd(a, i);
            const qsizetype bEnd = digitsEnd(b, j);
            // "007" and "12" leave lengths 1 and 2, so 7 comes first; "07" and "7" are level and
            // the comparison moves on.
            const qsizetype aStart = skipZeros(a, i, aEnd);
            const qsizetype bStart = skipZeros(b, j, bEnd);
            // Without leading zeros, the longer number is the larger.
            if (aEnd - aStart != bEnd - bStart)
                return aEnd - aStart < bEnd - bStart ? -1 : 1;
            if (const int order = QStringView(a)
                                      .mid(aStart, aEnd - aStart)
                                      .compare(QStringView(b).mid(bStart, bEnd - bStart)))
                return order;
            i = aEnd;
            j = bEnd;
            continue;
        }
        const char32_t x = a[i].toCaseFolded().unicode();
        const char32_t y = b[j].toCaseFolded().unicode();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // A text with characters left comes after one that is used up.
    return (a.size() - i > 0) - (b.size() - j > 0);
}

} // namespace paginox
