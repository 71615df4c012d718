/*
 * Finds a file's kind from its name or its first bytes, and maps kinds to reader families. Names
 * are matched against a table of extensions; contents go through the document header probe first,
 * then the zip test, then the XML test. No function keeps state, so they can be called in any
 * order.
 */
#include <paginox/file_kind.h>

#include "header_probe.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace paginox {

namespace {

struct NamedKind {
    std::string_view extension;
    FileKind kind;
};

// Extensions must be lower case here, as endsWithIgnoringCase lowers only the name's letters. None
// is the ending of another, so their order does not matter.
constexpr std::array<NamedKind, 8> kindsByExtension = {{
    {".indd", FileKind::Document},
    {".indt", FileKind::Template},
    {".idml", FileKind::Idml},
    {".idms", FileKind::Snippet},
    {".icml", FileKind::InCopy},
    {".inx", FileKind::Inx},
    {".indb", FileKind::Book},
    {".indl", FileKind::Library},
}};

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
    // A shorter name would put the start of the compared range before the name's first character.
    if (name.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
        // The cast matters for bytes above 0x7F, such as UTF-8 letters: std::tolower is undefined
        // for negative values other than EOF.
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// An IDML package written by InDesign starts with its stored mimetype entry: the 30-byte local
// header and the 8-byte name "mimetype", then the text.
constexpr std::string_view zipLocalHeader("PK\x03\x04", 4);
// 30 + 8 = 38, which holds only while the entry has no extra field between its name and its text.
constexpr std::size_t mimetypeTextOffset = 38;
constexpr std::string_view idmlMimetype = "application/vnd.adobe.indesign-idml-package";

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view skipSpaces(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// XML whose first instruction after the declaration is <?aid.
bool startsWithAidInstruction(std::string_view start) {
    if (start.substr(0, utf8ByteOrderMark.size()) == utf8ByteOrderMark)
        start.remove_prefix(utf8ByteOrderMark.size());
    start = skipSpaces(start);
    if (start.substr(0, 5) == "<?xml") {
        const auto end = start.find("?>");
        // A declaration that does not close within the bytes given counts as no match.
        if (end == std::string_view::npos)
            return false;
        start = skipSpaces(start.substr(end + 2));
    }
    // The blank after the name is part of the test, so "<?aidx" does not match.
    return start.substr(0, 6) == "<?aid " || start.substr(0, 6) == "<?aid\t";
}

} // namespace

std::string_view kindName(FileKind kind) {
    switch (kind) {
    case FileKind::Document:
        return "document";
    case FileKind::Template:
        return "template";
    case FileKind::Idml:
        return "idml";
    case FileKind::Snippet:
        return "snippet";
    case FileKind::InCopy:
        return "incopy";
    case FileKind::Inx:
        return "inx";
    case FileKind::Book:
        return "book";
    case FileKind::Library:
        return "library";
    }
    return "document";
}

std::optional<FileKind> kindOfName(std::string_view fileName) {
    // "Report.INDD" gives Document and "a.indd.bak" nothing; a bare ".indd" matches too.
    for (const NamedKind& named : kindsByExtension)
        if (endsWithIgnoringCase(fileName, named.extension))
            return named.kind;
    return std::nullopt;
}

ReaderFamily familyOf(FileKind kind) {
    switch (kind) {
    case FileKind::Idml:
        return ReaderFamily::IdmlPackage;
    case FileKind::Snippet:
    case FileKind::InCopy:
    case FileKind::Inx:
        return ReaderFamily::InterchangeXml;
    case FileKind::Document:
    case FileKind::Template:
    case FileKind::Book:
    case FileKind::Library:
        break;
    }
    // The four kinds that break out of the switch share this family.
    return ReaderFamily::DocumentHeader;
}

bool isDocumentOrTemplate(FileKind kind) {
    return kind == FileKind::Document || kind == FileKind::Template;
}

std::optional<FileKind> kindOfContent(std::string_view start) {
    // A template comes out as Document here, because the probe sets only books and libraries
    // apart.
    const HeaderProbe header = probeHeader(start);
    if (header.isDocument)
        return header.kind;
    if (start.substr(0, zipLocalHeader.size()) == zipLocalHeader)
        return start.substr(mimetypeTextOffset, idmlMimetype.size()) == idmlMimetype
                   ? std::optional(FileKind::Idml)
                   : std::nullopt;
    if (startsWithAidInstruction(start))
        return FileKind::Snippet;
    return std::nullopt;
}

} // namespace paginox
