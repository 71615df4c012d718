#pragma once

#include <paginox/document_details.h>
#include <paginox/inspection.h>
#include <paginox/read_only_file.h>

#include <filesystem>
#include <optional>
#include <variant>

namespace paginox {

// What the details of an interchange file are read with.
struct DetailsRequest {
    MachineLookups lookups;
    PreviewImages images = PreviewImages::Kept;
    // The print facts alone: no XMP is parsed, no font or link looked up on this machine.
    bool printOnly = false;
};

// One reading of an interchange file: its facts, and its details where a request asked for them.
struct InterchangeReading {
    InspectionOutcome outcome;
    std::optional<DocumentDetails> details;
};

// The readers of the interchange kinds. path names the opened file, for the links' look-ups
// beside it; request is null when only the facts are wanted, which then read no further than
// the head of designmap.xml or of the XML file. A file whose bytes are not what its name says,
// or are hostile (a zip bomb, an encrypted or cut package, XML nested too deep), gets facts
// that say it is none and why; only a file that cannot be read fails.
InterchangeReading readIdml(ReadOnlyFile& file, const std::filesystem::path& path,
                            const DetailsRequest* request, const YieldPoint& yieldPoint);
// namedKind is the kind the file's name (or, without an extension, its first bytes) promises,
// which a file that is not what its name says keeps.
InterchangeReading readInterchangeXml(ReadOnlyFile& file, FileKind namedKind,
                                      const std::filesystem::path& path,
                                      const DetailsRequest* request, const YieldPoint& yieldPoint);

class JobContents;
struct InterchangeHead;

// The details both readers fill alike: the XMP packet (parsed by the details' own parser; it
// tells the document's last save, not the export) with the file's own fonts and, unless
// linksFromXmp, its own links in place of the XMP's lists, all checked against this machine,
// and the release that opens the file.
DocumentDetails interchangeDetails(const std::optional<std::string>& packet, JobContents& contents,
                                   bool linksFromXmp, const InterchangeHead& head,
                                   const std::filesystem::path& path,
                                   const DetailsRequest& request);

} // namespace paginox
