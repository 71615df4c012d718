#include <paginox/xmp_identity.h>

#include "xmp_toolkit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace paginox {

namespace {

void readIdentity(XmpIdentity& identity, const ParsedXmp& xmp) {
    identity.documentId = xmp.field(mmNamespace, "xmpMM:DocumentID");
    identity.instanceId = xmp.field(mmNamespace, "xmpMM:InstanceID");
    identity.modified = xmp.property(xmpNamespace, "xmp:ModifyDate");
}

// The instant an XMP date names, in seconds since 1970 UTC: a date and time with its zone, as
// InDesign writes them. Fractions of a second are left out; nothing for a date without a time
// or a zone, which names no one instant.
std::optional<std::int64_t> instantOf(const std::string& text) {
    std::tm time{};
    const char* rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M", &time);
    if (rest && *rest == ':')
        rest = strptime(rest, ":%S", &time);
    if (rest && *rest == '.')
        rest = std::find_if(rest + 1, rest + std::strlen(rest),
                            [](char c) { return c < '0' || c > '9'; });
    std::tm zone{};
    if (!rest || !*rest || !(rest = strptime(rest, "%z", &zone)) || *rest)
        return std::nullopt;
    return std::int64_t(timegm(&time)) - zone.tm_gmtoff;
}

} // namespace

XmpIdentity parseXmpIdentity(std::string_view packet) {
    XmpIdentity identity;
    readParsed(packet, PreviewImages::LeftOut,
               [&](const ParsedXmp& xmp, const Prefixes&) { readIdentity(identity, xmp); });
    return identity;
}

std::optional<int> compareXmpDates(const std::string& a, const std::string& b) {
    const auto first = instantOf(a);
    const auto second = instantOf(b);
    if (!first || !second)
        return std::nullopt;
    return *first < *second ? -1 : *first > *second ? 1 : 0;
}

} // namespace paginox
