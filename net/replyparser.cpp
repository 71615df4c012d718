#include "replyparser.h"

#include <QByteArrayView>

#include <array>

namespace paginox {

void ReplyParser::append(const QByteArray& bytes) {
    if (headerEnded_) {
        body_ += bytes;
        return;
    }
    heldBack_ += bytes;

    // The empty line in each of the three line-end forms; the earliest one ends the header.
    constexpr std::array<QByteArrayView, 3> emptyLines = {"\r\n\r\n", "\n\n", "\r\r"};
    qsizetype bodyStart = -1;
    qsizetype headerEnd = heldBack_.size();
    for (const QByteArrayView emptyLine : emptyLines) {
        const qsizetype at = heldBack_.indexOf(emptyLine);
        if (at >= 0 && at < headerEnd) {
            headerEnd = at;
            bodyStart = at + emptyLine.size();
        }
    }
    if (bodyStart < 0)
        return;
    body_ = heldBack_.mid(bodyStart);
    heldBack_.clear();
    headerEnded_ = true;
}

} // namespace paginox
