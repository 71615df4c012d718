#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace paginox {

// What a file of a job is. Documents, templates, books and libraries start with the InDesign
// document header; the others are interchange files: an IDML package (a zip) or XML.
enum class FileKind { Document, Template, Idml, Snippet, InCopy, Inx, Book, Library };

// The word --json and the exports write for the kind ("document", "idml", ...).
std::string_view kindName(FileKind kind);

// Which reader a file goes to.
enum class ReaderFamily {
    DocumentHeader, // .indd, .indt, .indb, .indl: the document header and what follows it
    IdmlPackage,    // .idml: a zip holding designmap.xml
    InterchangeXml, // .idms, .icml, .inx: XML starting with the <?aid instruction
};

// The kind a file's name promises, ignoring ASCII letter case; nothing for other names.
std::optional<FileKind> kindOfName(std::string_view fileName);

ReaderFamily familyOf(FileKind kind);

// True for documents and templates: the kinds a release saves, with build records and an IDML
// export of their own.
bool isDocumentOrTemplate(FileKind kind);

// How many of a file's first bytes kindOfContent looks at.
inline constexpr std::size_t contentProbeSize = 1024;

// The kind a file's first bytes show, for files without a name extension: the document header's
// class (documents, books, libraries), the IDML package's mimetype entry stored first (its text
// at byte 38), or XML whose first instruction after the declaration is <?aid (a snippet, told
// from an InCopy story or INX by the reader). Nothing for other files.
std::optional<FileKind> kindOfContent(std::string_view start);

} // namespace paginox
