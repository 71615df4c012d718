#pragma once

#include <paginox/document_details.h>
#include <paginox/inspection.h>

#include <filesystem>
#include <optional>

namespace paginox {

// Every kind of file a job holds answers with the same facts and details. These functions pick
// the reader by the file's name (kindOfName) or, without an extension, by its first bytes
// (kindOfContent): the document reader for documents, templates, books and libraries, the IDML
// package reader, or the interchange XML reader for snippets, InCopy stories and INX.

// The facts of any file of a job. An interchange file that is not what its name says, or that
// is hostile (a zip bomb, an encrypted or cut package, XML nested too deep), gets facts that say
// it is none (isDocument false) and why (notWhatItsNameSays); only a file that cannot be read
// fails ("cannot be read: ..."). With details, what they find past the head counts the same.
InspectionOutcome inspectFile(const std::filesystem::path& path, const YieldPoint& yieldPoint = {},
                              const InspectionSettings& settings = {});

// Facts and details from one reading: the file, and an IDML package's archive, are opened once.
struct FileReading {
    InspectionOutcome outcome;
    // With facts only: the details, or why they could not be read.
    std::optional<DetailsOutcome> details;
};
FileReading readFileWithDetails(const std::filesystem::path& path,
                                const YieldPoint& yieldPoint = {},
                                const MachineLookups& lookups = {},
                                PreviewImages images = PreviewImages::Kept);

// The details of a file whose facts are known (as the windows have them).
DetailsOutcome readFileDetails(const std::filesystem::path& path, const DocumentFacts& facts,
                               const YieldPoint& yieldPoint = {},
                               const MachineLookups& lookups = {},
                               PreviewImages images = PreviewImages::Kept);

// What a file records of how it will print (DocumentDetails::print), read in one pass without
// looking up its fonts and links on this machine and without its previews' pictures: cheap
// enough for every row of a batch. A document takes its pictures and pages from its IDML twin
// beside it, found through twins (a run's TwinIndex), or else by listing its folder for it alone.
using PrintFactsOutcome = std::variant<PrintFacts, InspectionFailure, InspectionCancelled>;
PrintFactsOutcome readPrintFacts(const std::filesystem::path& path,
                                 const YieldPoint& yieldPoint = {}, const TwinLookup& twins = {});

} // namespace paginox
