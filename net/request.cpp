/*
 * Writes the request as HTTP/1.0, whose reply comes unchunked and ends when the connection closes.
 * Content-length counts the encoded body's bytes: 3 for "a=b".
 */
#include "request.h"

namespace paginox {

QByteArray requestBytes(const ServiceUrl& target, const QByteArray& body) {
    return "POST " + target.path + " HTTP/1.0\r\n" + "Accept: */*\r\n" + "Accept-Language: en\r\n" +
           "Host: " + target.hostPart + "\r\n" +
           "Content-type: application/x-www-form-urlencoded\r\n" +
           "Content-length: " + QByteArray::number(body.size()) + "\r\n" + "\r\n" + body;
}

} // namespace paginox
