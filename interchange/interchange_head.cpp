/*
 * Gathers what the head of an interchange XML file tells and turns it into facts. The XML handlers
 * pass in instructions and then the root element as they meet them; after that factsOf, xmlKindOf
 * and opensInOf read the filled head without changing it. The version texts go through
 * releaseNumbersOf, and one that factsOf consults and that is no release number makes the file not
 * what its name says.
 */
#include "interchange_head.h"

#include <paginox/opens_in.h>

#include <charconv>
#include <cstring>

namespace paginox {

namespace {

// Bounds product, which is kept whole as the build.
constexpr std::size_t longestRecordedVersion = 64;
constexpr int largestMajor = 99;
constexpr int largestMinor = 99;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of name="value" (or 'value') among an instruction's pseudo-attributes.
std::optional<std::string> pseudoAttribute(std::string_view data, std::string_view name) {
    // In type="document" product="6.0" the first name ends at 4 and its value closes at 14, so the
    // next search starts at 15 and skips the space.
    std::size_t at = 0;
    while (at < data.size()) {
        while (at < data.size() && isSpace(data[at]))
            ++at;
        const std::size_t equals = data.find('=', at);
        if (equals == std::string_view::npos || equals + 1 >= data.size())
            return std::nullopt;
        const char quote = data[equals + 1];
        const std::size_t close =
            (quote == '"' || quote == '\'') ? data.find(quote, equals + 2) : std::string_view::npos;
        // A missing or unclosed quote ends the search, even if the wanted name would follow.
        if (close == std::string_view::npos)
            return std::nullopt;
        // The whole name up to the '=' must match, so "Version" does not find DOMVersion, nor does
        // a name with a space before its '='.
        if (data.substr(at, equals - at) == name)
            return std::string(data.substr(equals + 2, close - equals - 2));
        at = close + 1;
    }
    return std::nullopt;
}

struct ReleaseNumbers {
    int major = 0;
    int minor = 0;
};

// "21.3(60)" or "6.0": the leading major.minor, when both are numbers a release can have.
std::optional<ReleaseNumbers> releaseNumbersOf(std::string_view version) {
    // In "21.3(60)" the major stops at the dot and the minor at the bracket, giving 21 and 3; the
    // rest is ignored. "21" and "21." are refused.
    ReleaseNumbers numbers;
    const char* end = version.data() + version.size();
    auto [afterMajor, majorError] = std::from_chars(version.data(), end, numbers.major);
    if (majorError != std::errc() || afterMajor == end || *afterMajor != '.')
        return std::nullopt;
    auto [afterMinor, minorError] = std::from_chars(afterMajor + 1, end, numbers.minor);
    if (minorError != std::errc() || afterMinor == afterMajor + 1)
        return std::nullopt;
    // from_chars accepts a minus sign, so "21.-3" gets this far and is refused here, as are "0.5"
    // and "100.0".
    if (numbers.major < 1 || numbers.major > largestMajor || numbers.minor < 0 ||
        numbers.minor > largestMinor)
        return std::nullopt;
    return numbers;
}

NotWhatItsNameSays absurd(std::string_view what, const std::string& value) {
    const std::string shown = value.size() > 32 ? value.substr(0, 32) + "…" : value;
    return {NotWhatItsNameSays::Why::NoRelease, {}, std::string(what), shown};
}

} // namespace

void noteInstruction(InterchangeHead& head, std::string_view target, std::string_view data) {
    // The root element closes the head: instructions after it change nothing.
    if (target != "aid" || head.rootSeen)
        return;
    // The first aid instruction settles these four; a later one can still bring or replace the
    // SnippetType.
    if (!head.aidSeen) {
        head.aidSeen = true;
        head.type = pseudoAttribute(data, "type");
        head.product = pseudoAttribute(data, "product");
        head.readerVersion = pseudoAttribute(data, "readerVersion");
        head.domVersion = pseudoAttribute(data, "DOMVersion");
    }
    if (auto snippetType = pseudoAttribute(data, "SnippetType"))
        head.snippetType = std::move(snippetType);
}

void noteRoot(InterchangeHead& head, const char** attributes) {
    head.rootSeen = true;
    // A DOMVersion from the instruction wins over the root element's.
    if (head.domVersion)
        return;
    // Names and values alternate, and a null name ends the list.
    for (const char** attribute = attributes; attribute[0]; attribute += 2)
        if (std::strcmp(attribute[0], "DOMVersion") == 0)
            head.domVersion = attribute[1];
}

FileKind xmlKindOf(const InterchangeHead& head) {
    // The type is asked first, so "document" wins over any SnippetType. A head with neither counts
    // as a snippet.
    if (head.type == "document")
        return FileKind::Inx;
    return head.snippetType == "InCopyInterchange" ? FileKind::InCopy : FileKind::Snippet;
}

std::variant<DocumentFacts, NotWhatItsNameSays> factsOf(const InterchangeHead& head,
                                                        FileKind kind) {
    if (!head.aidSeen)
        return NotWhatItsNameSays{NotWhatItsNameSays::Why::NoInstruction, {}, {}, {}};
    DocumentFacts facts;
    facts.kind = kind;
    facts.isDocument = true;
    std::optional<ReleaseNumbers> numbers;
    if (head.product) {
        // The length is checked before parsing, since releaseNumbersOf ignores whatever follows
        // the minor.
        if (head.product->size() > longestRecordedVersion ||
            !(numbers = releaseNumbersOf(*head.product)))
            return absurd("product", *head.product);
        facts.build = head.product;
    } else if (head.domVersion) {
        // Consulted just where product is missing; it gives the numbers but no build.
        if (!(numbers = releaseNumbersOf(*head.domVersion)))
            return absurd("DOMVersion", *head.domVersion);
    }
    // It may be missing, but where present it must be a release number.
    if (head.readerVersion && !releaseNumbersOf(*head.readerVersion))
        return absurd("readerVersion", *head.readerVersion);
    // With neither product nor DOMVersion the file still passes, its major and minor left at their
    // defaults.
    if (numbers) {
        facts.major = numbers->major;
        facts.minor = numbers->minor;
    }
    return facts;
}

DocumentFacts notAsNamed(FileKind kind, NotWhatItsNameSays reason) {
    DocumentFacts facts;
    // isDocument is left at its default here, unlike in factsOf, which sets it.
    facts.kind = kind;
    facts.notWhatItsNameSays = std::move(reason);
    return facts;
}

std::optional<std::string> opensInOf(const InterchangeHead& head) {
    const auto numbers = head.readerVersion ? releaseNumbersOf(*head.readerVersion) : std::nullopt;
    if (!numbers)
        return std::nullopt;
    // opensIn takes facts, so these carry the readerVersion's numbers; the file's own version
    // plays no part.
    DocumentFacts reader;
    reader.isDocument = true;
    reader.major = numbers->major;
    reader.minor = numbers->minor;
    return opensIn(reader);
}

} // namespace paginox
