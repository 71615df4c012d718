#pragma once

#include <paginox/file_kind.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace paginox {

enum class ByteOrder { BigEndian, LittleEndian };

// Which edition of InDesign saved the document, as its edition code tells.
enum class Edition {
    Unknown,       // no edition code was found
    Macintosh,     // code 0
    Windows,       // code 1 or 3
    NotUnderstood, // any other code, or none where the record should hold one
};

// How the inspection came by the edition and the build.
enum class Answer {
    HeaderOnly,   // nothing past the header was read: not a document, no version, or before CS
    NothingFound, // no build record was found
    BlockScan,    // the record that ended the block scan
    Rescan,       // the record in the block the rescan ended in
    RescanBlock,  // the rescan's last block, which holds no record: its first bytes stand as build
    BuildRecords, // the newest of the document's build records
};

// Why a file is not what its name says, where its reader tells more than that (the interchange
// readers: a package, snippet, InCopy story or INX file whose bytes are something else, or
// hostile). Facts, not texts: reasonText (result_labels.h) words it for the command line, the
// windows in their language.
struct NotWhatItsNameSays {
    enum class Why {
        Empty,            // the file holds no byte
        CutShort,         // a zip archive whose end (its directory) is missing
        NotZip,           // no zip archive at all
        ZipInconsistent,  // a zip archive whose directory contradicts itself
        NoDesignmap,      // a zip archive without designmap.xml
        Encrypted,        // part is encrypted
        EntryTooLarge,    // part inflates to more than detail ("64 MiB")
        InflatesTooMuch,  // part inflates more than detail times its compressed size
        PackageTooLarge,  // all entries together inflate to more than detail ("1 GiB")
        LargerThanStated, // part inflates to more than the size its directory states
        EntryDamaged,     // part does not inflate; detail holds the zip library's words
        NotWellFormed,    // the XML is not well-formed; detail holds the XML parser's words
        TooDeep,          // the XML nests deeper than detail elements
        TagTooLong,       // the XML holds a tag longer than detail ("4 MiB")
        DocumentType,     // the XML declares a document type
        NoInstruction,    // the XML does not start with the <?aid instruction
        NoRelease,        // the instruction's attribute detail holds value, which no release has
    };
    Why why = Why::NotZip;
    std::string part; // the package's entry where it shows; empty for the file itself
    std::string detail;
    std::string value;
};

// What one document tells about the release that saved it. Plain facts: turning them into the
// texts a user reads is labelsFor's job (result_labels.h).
struct DocumentFacts {
    FileKind kind = FileKind::Document;
    // The file is what its kind says: a document, template, book or library starts with the
    // InDesign document header; the interchange readers hand out facts only for files they took.
    bool isDocument = false;
    ByteOrder byteOrder = ByteOrder::LittleEndian;
    std::optional<int> major; // absent when the header is too short to hold it, or no document
    std::optional<int> minor;
    Edition edition = Edition::Unknown;
    // Raw bytes from the document; absent when none was found. For IDML, snippets, InCopy
    // stories and INX, the <?aid instruction's product as recorded ("21.3(60)").
    std::optional<std::string> build;
    Answer answeredBy = Answer::HeaderOnly;
    // Whether the document lies whole in its file (completeness.h): false when the file was cut
    // short. Absent for a file that is no document.
    std::optional<bool> complete;
    // For a file that is not what its name says, why, where its reader can tell.
    std::optional<NotWhatItsNameSays> notWhatItsNameSays;
};

struct InspectionFailure {
    std::string reason;
};

// The caller asked the inspection to stop before it was done.
struct InspectionCancelled {};

using InspectionOutcome = std::variant<DocumentFacts, InspectionFailure, InspectionCancelled>;

// Called between pieces of work on a large document, so that a caller with a user interface can
// keep it responsive. Returning false ends the inspection as cancelled.
using YieldPoint = std::function<bool()>;

// True when a file named by the user is taken: its name names a kind (kindOfName), or it has no
// name extension (mail attachments lose theirs) and its first bytes show a kind
// (kindOfContent). Names with any other extension are not looked into.
bool isDocumentCandidate(const std::filesystem::path& path);

// How many offsets of a document the searches compare at once: 64 in portable code, which the
// compiler turns into the processor's vector instructions; 32 with AVX2; 64 with AVX-512.
enum class SearchWidth { Portable, Avx2, Avx512 };

// The widest search this processor allows.
SearchWidth widestSearchAvailable();

// How an inspection reads and searches. The defaults suit every use; tests, fuzzing and
// benchmarks change them to reach what other processors or longer documents would.
struct InspectionSettings {
    // The most bytes read at once (at least 1): small reads put many seams between the pieces
    // read into a short document.
    std::size_t largestRead = 256 * 1024;
    // The widest search used, where the processor has it.
    SearchWidth widestSearch = SearchWidth::Avx512;
};

// Inspects one document, read-only. Fails only when the document cannot be opened for reading
// or is not a regular file; contents that do not match the expected layout end in facts.
// The caller applies the name test first.
InspectionOutcome inspectDocument(const std::filesystem::path& path,
                                  const YieldPoint& yieldPoint = {},
                                  const InspectionSettings& settings = {});

class ReadOnlyFile;

// The same on a file already opened. namedKind is the kind its name promises (a template stays
// a template); the header's class makes a book or a library, whose header is all they tell.
InspectionOutcome inspectDocument(ReadOnlyFile& file, FileKind namedKind,
                                  const YieldPoint& yieldPoint = {},
                                  const InspectionSettings& settings = {});

} // namespace paginox
