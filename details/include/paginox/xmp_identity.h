#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace paginox {

// Which document an XMP packet tells of and which of its saves wrote it. A document keeps its
// xmpMM:DocumentID from save to save and takes a new xmpMM:InstanceID at each; an IDML export
// carries the packet of the save it was exported from.
struct XmpIdentity {
    std::string documentId; // empty where not recorded
    std::string instanceId;
    std::optional<std::string> modified; // xmp:ModifyDate, as written
};

// The identity alone, read without the previews' images. Empty where the packet cannot be
// parsed or records none.
XmpIdentity parseXmpIdentity(std::string_view packet);

// Which of two XMP dates is the earlier: below zero when a is, zero when they name the same
// second, above zero when b is. Nothing when either is not a date and time with its zone.
std::optional<int> compareXmpDates(const std::string& a, const std::string& b);

} // namespace paginox
