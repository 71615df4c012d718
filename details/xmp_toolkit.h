#pragma once

#include "packet_check.h"

#include <paginox/xmp_details.h>

#include <exempi/xmp.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace paginox {

// clang-format off
inline constexpr char xmpNamespace[]      = "http://ns.adobe.com/xap/1.0/";
inline constexpr char mmNamespace[]       = "http://ns.adobe.com/xap/1.0/mm/";
inline constexpr char pagedNamespace[]    = "http://ns.adobe.com/xap/1.0/t/pg/";
inline constexpr char imageNamespace[]    = "http://ns.adobe.com/xap/1.0/g/img/";
inline constexpr char graphicsNamespace[] = "http://ns.adobe.com/xap/1.0/g/";
inline constexpr char eventNamespace[]    = "http://ns.adobe.com/xap/1.0/sType/ResourceEvent#";
inline constexpr char fontNamespace[]     = "http://ns.adobe.com/xap/1.0/sType/Font#";
inline constexpr char manifestNamespace[] = "http://ns.adobe.com/xap/1.0/sType/ManifestItem#";
inline constexpr char refNamespace[]      = "http://ns.adobe.com/xap/1.0/sType/ResourceRef#";
// clang-format on

// The prefixes the toolkit knows the namespaces of fields by, which property paths use.
struct Prefixes {
    std::string paged, image, graphics, event, font, manifest, ref;
};

// The toolkit's documentation does not promise that it may be used from several threads at
// once (only its error code is kept per thread, and its namespace registry is shared and
// written to by parsing), so all use of it takes this lock.
extern std::mutex toolkitLock;

// Initialises the toolkit once (it is never terminated, as other threads may still use it) and
// registers the namespaces.
const Prefixes& toolkit();

std::string qualified(const std::string& prefix, const char* name);

// A packet parsed by the toolkit, or a file's packet read by its file handlers. Used under
// toolkitLock.
class ParsedXmp {
public:
    explicit ParsedXmp(std::string_view packet);
    // Takes a tree the toolkit has made (null when it has none).
    explicit ParsedXmp(XmpPtr tree);
    bool parsed() const { return parsed_; }

    std::optional<std::string> property(const char* schema, const std::string& path) const;
    std::string field(const char* schema, const std::string& path) const;
    int number(const char* schema, const std::string& path) const;
    bool has(const char* schema, const std::string& path) const;

    // Calls read with the path of each item of an array, "name[1]" on.
    template <typename Read>
    void forEachItem(const char* schema, const std::string& array, Read read) const {
        for (int index = 1;; ++index) {
            const std::string item = array + '[' + std::to_string(index) + ']';
            if (!has(schema, item))
                return;
            read(item);
        }
    }

private:
    std::unique_ptr<_Xmp, decltype(&xmp_free)> xmp_;
    std::unique_ptr<_XmpString, decltype(&xmp_string_free)> text_{xmp_string_new(),
                                                                  xmp_string_free};
    bool parsed_ = false;
};

// Parses the packet and hands it to read; false when it cannot be parsed. The packet is checked
// before the toolkit's lock is taken. Left out, the images' text is not handed to the toolkit.
template <typename Read> bool readParsed(std::string_view packet, PreviewImages images, Read read) {
    const PacketCheck check = checkPacket(packet);
    if (!check.usable)
        return false;
    std::string withoutImages;
    if (images == PreviewImages::LeftOut && !check.imageTexts.empty()) {
        // Each image keeps the start of its text, from which its size is read.
        withoutImages = withoutImageTexts(packet, check.imageTexts, check.imageStarts);
        packet = withoutImages;
    }
    const Prefixes& prefixes = toolkit();
    const std::lock_guard<std::mutex> lock(toolkitLock);
    const ParsedXmp xmp(packet);
    if (!xmp.parsed())
        return false;
    read(xmp, prefixes);
    return true;
}

} // namespace paginox
