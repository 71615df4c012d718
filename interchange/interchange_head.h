#pragma once

#include <paginox/inspection.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace paginox {

// What the <?aid instructions and the root element at the head of an interchange XML file say:
// designmap.xml in an IDML package, or a snippet, InCopy story or INX file.
struct InterchangeHead {
    bool aidSeen = false;
    std::optional<std::string> type;          // "document" or "snippet"
    std::optional<std::string> product;       // the exporting release: "21.3(60)"
    std::optional<std::string> readerVersion; // the oldest release that opens the file: "6.0"
    std::optional<std::string> snippetType;   // "PageItem", "InCopyInterchange"
    std::optional<std::string> domVersion;    // the instruction's, else the root element's
    bool rootSeen = false;
};

// Takes an instruction met before the root element.
void noteInstruction(InterchangeHead& head, std::string_view target, std::string_view data);

// Takes the root element's attributes (expat's list).
void noteRoot(InterchangeHead& head, const char** attributes);

// The kind an XML file's head shows: INX for a document, an InCopy story for a snippet of type
// InCopyInterchange, else a snippet.
FileKind xmlKindOf(const InterchangeHead& head);

// The facts of a file of the given kind from its head, or why it is not what its name says: the
// release from product (from DOMVersion where a program other than InDesign wrote none), product
// as the build. Numbers no release has are refused.
std::variant<DocumentFacts, NotWhatItsNameSays> factsOf(const InterchangeHead& head, FileKind kind);

// The facts of a file that is not what its name (of kind) says, and why.
DocumentFacts notAsNamed(FileKind kind, NotWhatItsNameSays reason);

// The oldest release that opens the file, from readerVersion, named as releases are named.
std::optional<std::string> opensInOf(const InterchangeHead& head);

} // namespace paginox
