#pragma once

#include <QByteArray>

namespace paginox {

// Takes a reply as it arrives. Bytes are held back until the header block ends at the first
// empty line (lines may end in CR LF, LF or CR); everything after that line is body, kept byte
// for byte. The header block itself is not used.
class ReplyParser {
public:
    void append(const QByteArray& bytes);

    // The reply text so far: the body received after the empty line.
    const QByteArray& body() const { return body_; }

    // The reply text once the connection has ended: a reply that never reached its empty line
    // is handed back whole, status line included.
    QByteArray atClose() const { return body_ + heldBack_; }

private:
    QByteArray heldBack_;
    QByteArray body_;
    bool headerEnded_ = false;
};

} // namespace paginox
