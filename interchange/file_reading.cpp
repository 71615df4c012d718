/*
 * Settles a file's kind, hands the open file to the reader of that kind's family and then adds the
 * twin lying beside it. readFile is the shared path under inspectFile and readFileWithDetails, and
 * its request pointer decides whether details are gathered at all. readFileDetails reuses known
 * facts for a document, and readPrintFacts gathers just what concerns printing. A document's
 * pictures and pages come from its IDML twin, so both the details and the print facts of a
 * document can lead to a second reading, that of the package.
 */
#include <paginox/file_reading.h>

#include "interchange_reading.h"

#include <paginox/build_history.h>
#include <paginox/file_kind.h>
#include <paginox/read_only_file.h>
#include <paginox/result_labels.h>
#include <paginox/twin_finder.h>

namespace paginox {

namespace {

// The name decides first, and the content is probed just when the name tells no kind.
FileKind kindOf(ReadOnlyFile& file, const std::filesystem::path& path) {
    if (const auto named = kindOfName(path.filename().string()))
        return *named;
    std::string start(contentProbeSize, '\0');
    // Cut to the count readAt returns, so that a file shorter than the probe is judged by its own
    // bytes and not by the zero padding.
    start.resize(file.readAt(0, start.data(), start.size()));
    // Bytes that match no known kind count as a document, which leaves the verdict to the document
    // reader.
    return kindOfContent(start).value_or(FileKind::Document);
}

std::optional<Twin> twinOf(const std::filesystem::path& path, FileKind kind, const XmpDetails& xmp,
                           const TwinLookup& twins) {
    const XmpIdentity own = identityOf(xmp);
    // Without a look-up, a temporary index lists the folder for this one file and is then dropped;
    // a run over many files passes its own to share the listings.
    return twins ? twins(path, kind, own) : TwinIndex().twinOf(path, kind, own);
}

// Declared ahead because it and takeTwinsPrintFacts call each other: a document asks for its
// package's print facts, and the IDML branch asks for no twin in turn.
PrintFactsOutcome readPrintFactsOf(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                                   const TwinLookup& twins);

// A document's pictures and pages are not in its own XMP: its IDML export beside it has them.
void takeTwinsPrintFacts(PrintFacts& print, const Twin& twin, const YieldPoint& yieldPoint) {
    // An IDML package's twin is a document, which has no pictures or pages to lend.
    if (twin.kind != FileKind::Idml)
        return;
    PrintFactsOutcome read = readPrintFactsOf(twin.path, yieldPoint, {});
    const std::string name = twin.path.filename().string();
    if (auto* failure = std::get_if<InspectionFailure>(&read)) {
        // A twin that fails does not fail the document: print keeps what it had and gains a note,
        // such as "the IDML export brochure.idml beside it cannot be read: ...".
        print.ignored.push_back("the IDML export " + name + " beside it " + failure->reason);
        return;
    }
    // A cancelled reading ends here too, leaving print as it was and without a note.
    auto* facts = std::get_if<PrintFacts>(&read);
    if (!facts)
        return;
    // The twin's values replace the document's own, while its ignored notes are appended further
    // down so that the document's notes stay.
    print.pictures = std::move(facts->pictures);
    print.pages = std::move(facts->pages);
    print.bleed = facts->bleed;
    print.facingPages = facts->facingPages;
    print.source = PrintSource::Twin;
    print.twin = name;
    print.twinOfAnotherSave = twin.save != TwinSave::Same;
    print.ignored.insert(print.ignored.end(), facts->ignored.begin(), facts->ignored.end());
}

// The twin beside a document or an IDML package, found by its own XMP; a document takes its
// print facts.
void addTwin(DocumentDetails& details, const std::filesystem::path& path, FileKind kind,
             const MachineLookups& lookups, const YieldPoint& yieldPoint) {
    // The twin is found by the identity in details.xmp, so the XMP must be filled in before this
    // call.
    details.twin = twinOf(path, kind, details.xmp, lookups.twin);
    if (details.twin && familyOf(kind) == ReaderFamily::DocumentHeader)
        takeTwinsPrintFacts(details.print, *details.twin, yieldPoint);
}

// One reading of the file, with details when a request asks for them.
FileReading readFile(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                     const InspectionSettings& settings, const DetailsRequest* request) {
    auto opened = ReadOnlyFile::open(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return {InspectionFailure{"cannot be read: " + *reason}, std::nullopt};
    auto& file = std::get<ReadOnlyFile>(opened);
    const FileKind kind = kindOf(file, path);
    InterchangeReading reading;
    switch (familyOf(kind)) {
    case ReaderFamily::IdmlPackage:
        reading = readIdml(file, path, request, yieldPoint);
        break;
    case ReaderFamily::InterchangeXml:
        reading = readInterchangeXml(file, kind, path, request, yieldPoint);
        break;
    case ReaderFamily::DocumentHeader: {
        // Without a request the plain inspection is enough: no history is collected and no twin is
        // looked for.
        if (!request)
            return {inspectDocument(file, kind, yieldPoint, settings), std::nullopt};
        // The save history comes from the inspection's own pass over the document.
        std::vector<SavedBuild> history;
        InspectionOutcome outcome = inspectWithHistory(file, kind, history, yieldPoint, settings);
        const auto* facts = std::get_if<DocumentFacts>(&outcome);
        // A failure or a cancellation goes out as it is, without details. facts points into
        // outcome, so outcome may be moved away only after the details are read.
        if (!facts)
            return {std::move(outcome), std::nullopt};
        DocumentDetails details = readDetailsWithHistory(path, *facts, std::move(history),
                                                         request->lookups, request->images);
        addTwin(details, path, kind, request->lookups, yieldPoint);
        return {std::move(outcome), DetailsOutcome(std::move(details))};
    }
    }
    if (!request)
        return {std::move(reading.outcome), std::nullopt};
    if (reading.details) {
        // For an IDML package this records the twin but leaves print alone, since its print facts
        // are its own.
        addTwin(*reading.details, path, kind, request->lookups, yieldPoint);
        return {std::move(reading.outcome), DetailsOutcome(std::move(*reading.details))};
    }
    // A file that is not what its name says (which the details may find past the head the
    // facts read) has no details; they say why instead.
    if (const auto* facts = std::get_if<DocumentFacts>(&reading.outcome);
        facts && facts->notWhatItsNameSays) {
        // The text is made before reading.outcome is moved, because facts points into it.
        InspectionFailure why{reasonText(*facts->notWhatItsNameSays)};
        return {std::move(reading.outcome), DetailsOutcome(std::move(why))};
    }
    return {std::move(reading.outcome), std::nullopt};
}

} // namespace

InspectionOutcome inspectFile(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                              const InspectionSettings& settings) {
    return readFile(path, yieldPoint, settings, nullptr).outcome;
}

FileReading readFileWithDetails(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                                const MachineLookups& lookups, PreviewImages images) {
    const DetailsRequest request{lookups, images};
    // The request lives in this frame and readFile takes just its address, so it must not be kept
    // past the call.
    return readFile(path, yieldPoint, {}, &request);
}

DetailsOutcome readFileDetails(const std::filesystem::path& path, const DocumentFacts& facts,
                               const YieldPoint& yieldPoint, const MachineLookups& lookups,
                               PreviewImages images) {
    // Known facts spare a document a second inspection. The other families get facts and details
    // from one pass, so they are read again in full.
    if (familyOf(facts.kind) == ReaderFamily::DocumentHeader) {
        DetailsOutcome outcome = readDocumentDetails(path, facts, yieldPoint, lookups, images);
        if (auto* details = std::get_if<DocumentDetails>(&outcome))
            addTwin(*details, path, facts.kind, lookups, yieldPoint);
        return outcome;
    }
    FileReading reading = readFileWithDetails(path, yieldPoint, lookups, images);
    if (reading.details)
        return std::move(*reading.details);
    if (auto* failure = std::get_if<InspectionFailure>(&reading.outcome))
        return std::move(*failure);
    // With neither details nor a failure, the reading counts as cancelled.
    return InspectionCancelled{};
}

PrintFactsOutcome readPrintFacts(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                                 const TwinLookup& twins) {
    return readPrintFactsOf(path, yieldPoint, twins);
}

namespace {

PrintFactsOutcome readPrintFactsOf(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                                   const TwinLookup& twins) {
    auto opened = ReadOnlyFile::open(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return InspectionFailure{"cannot be read: " + *reason};
    auto& file = std::get<ReadOnlyFile>(opened);
    const FileKind kind = kindOf(file, path);
    // Asks for the print part alone: no look-ups on this machine and no preview pictures.
    DetailsRequest request{{}, PreviewImages::LeftOut, true};
    InterchangeReading reading;
    switch (familyOf(kind)) {
    case ReaderFamily::IdmlPackage:
        reading = readIdml(file, path, &request, yieldPoint);
        break;
    case ReaderFamily::InterchangeXml:
        reading = readInterchangeXml(file, kind, path, &request, yieldPoint);
        break;
    case ReaderFamily::DocumentHeader: {
        const XmpDetails xmp = readXmpDetails(path, PreviewImages::LeftOut);
        // Just these two problems end the reading. With another, such as NoPacket, the document
        // still gets print facts, if sparse ones.
        if (xmp.problem == XmpProblem::CannotRead || xmp.problem == XmpProblem::NotADocument)
            return InspectionFailure{std::string(describe(xmp.problem))};
        PrintFacts print = printFactsOf(xmp);
        // The twin comes second, since its pictures, pages and bleed overwrite those made from the
        // XMP.
        if (const auto twin = twinOf(path, kind, xmp, twins))
            takeTwinsPrintFacts(print, *twin, yieldPoint);
        return print;
    }
    }
    if (reading.details)
        return std::move(reading.details->print);
    if (auto* failure = std::get_if<InspectionFailure>(&reading.outcome))
        return std::move(*failure);
    // PrintFactsOutcome has no room for facts that deny the file's name, so their reason becomes a
    // failure.
    if (const auto* facts = std::get_if<DocumentFacts>(&reading.outcome);
        facts && facts->notWhatItsNameSays)
        return InspectionFailure{reasonText(*facts->notWhatItsNameSays)};
    return InspectionCancelled{};
}

} // namespace

} // namespace paginox
