#include <paginox/formbody.h>

#include <string_view>

namespace paginox {

namespace {
// The hyphen, underscore, tilde and asterisk are escaped although the usual form encoding
// leaves them alone; the colon and question mark go out bare although it escapes them.
constexpr std::string_view escapedCharacters = "%&=,/\\][{}`~-_()*^$#!+;<>\r\n";
} // namespace

QByteArray encodeFormValue(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        if (byte == ' ') {
            encoded += '+';
        } else if (escapedCharacters.find(byte) != std::string_view::npos) {
            encoded += '%';
            encoded += QByteArray(1, byte).toHex().toUpper();
        } else {
            encoded += byte;
        }
    }
    return encoded;
}

QByteArray formBody(const FormFields& fields) {
    QByteArrayList pairs;
    for (const auto& [name, value] : fields)
        pairs += encodeFormValue(name) + '=' + encodeFormValue(value);
    return pairs.join('&');
}

} // namespace paginox
