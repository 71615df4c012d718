/*
 * Wraps the XMP library: it registers the namespaces once and reads properties out of a parsed
 * tree as text, numbers or mere presence. Paths to nested fields are built with qualified from the
 * prefixes that toolkit returns. The readings of one ParsedXmp share a single string buffer, so
 * even its const methods must not run at the same time.
 */
#include "xmp_toolkit.h"

#include <charconv>

namespace paginox {

namespace {

std::string registeredPrefix(const char* uri, const char* suggested) {
    const std::unique_ptr<_XmpString, decltype(&xmp_string_free)> prefix(xmp_string_new(),
                                                                         xmp_string_free);
    if (!xmp_register_namespace(uri, suggested, prefix.get()))
        return suggested;
    std::string registered = xmp_string_cstr(prefix.get());
    // The toolkit hands prefixes back with their colon.
    if (!registered.empty() && registered.back() == ':')
        registered.pop_back();
    return registered;
}

} // namespace

std::mutex toolkitLock;

const Prefixes& toolkit() {
    // A local static is initialised once even if several threads arrive together. The initialisers
    // follow the order of the members of Prefixes, so the two must change together.
    static const Prefixes prefixes = [] {
        xmp_init();
        return Prefixes{registeredPrefix(pagedNamespace, "xmpTPg"),
                        registeredPrefix(imageNamespace, "xmpGImg"),
                        registeredPrefix(graphicsNamespace, "xmpG"),
                        registeredPrefix(eventNamespace, "stEvt"),
                        registeredPrefix(fontNamespace, "stFnt"),
                        registeredPrefix(manifestNamespace, "stMfs"),
                        registeredPrefix(refNamespace, "stRef")};
    }();
    return prefixes;
}

std::string qualified(const std::string& prefix, const char* name) {
    return prefix + ':' + name;
}

// If no empty tree could be made, the parse is skipped and parsed() stays false.
ParsedXmp::ParsedXmp(std::string_view packet) : xmp_(xmp_new_empty(), xmp_free) {
    parsed_ = xmp_ && xmp_parse(xmp_.get(), packet.data(), packet.size());
}

ParsedXmp::ParsedXmp(XmpPtr tree) : xmp_(tree, xmp_free), parsed_(tree != nullptr) {}

std::optional<std::string> ParsedXmp::property(const char* schema, const std::string& path) const {
    if (!xmp_get_property(xmp_.get(), schema, path.c_str(), text_.get(), nullptr))
        return std::nullopt;
    // The value is copied because the next reading overwrites text_.
    return std::string(xmp_string_cstr(text_.get()), xmp_string_len(text_.get()));
}

std::string ParsedXmp::field(const char* schema, const std::string& path) const {
    return property(schema, path).value_or(std::string());
}

// Reads leading digits only, so "12pt" gives 12. A missing property, text that does not start with
// a number and a value too large for an int all give 0.
int ParsedXmp::number(const char* schema, const std::string& path) const {
    const std::string text = field(schema, path);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool ParsedXmp::has(const char* schema, const std::string& path) const {
    return xmp_has_property(xmp_.get(), schema, path.c_str());
}

} // namespace paginox
