#pragma once

#include <paginox/build_history.h>
#include <paginox/completeness.h>
#include <paginox/font_families.h>
#include <paginox/font_lookup.h>
#include <paginox/inspection.h>
#include <paginox/link_lookup.h>
#include <paginox/opens_in.h>
#include <paginox/twin.h>
#include <paginox/xmp_details.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace paginox {

// Everything the details show of one document. The parts can also be read one by one
// (readXmpDetails, inspectWithHistory, checkCompleteness, opensIn, olderReleases, checkFonts,
// checkLinks).
struct DocumentDetails {
    XmpDetails xmp; // fonts and links checked against this machine
    // The font families the file uses, from xmp.fonts, checked as they are.
    std::vector<FontFamily> fontFamilies;
    // An interchange file's families that it lists but nothing in it names; not checked.
    std::vector<FontFamily> listedOnlyFamilies;
    // The save history from the build records, oldest first; the last is the build the
    // result window shows.
    std::vector<SavedBuild> builds;
    std::optional<std::string> opensIn;
    std::optional<OlderReleaseRoute> olderReleases;
    Completeness completeness = Completeness::Unknown;
    // The pages of an IDML package's spreads; absent for the other kinds.
    std::optional<int> pages;
    // What the file records of how it will print (a document: its own XMP's, with its IDML
    // twin's pictures and pages where the twin lies beside it).
    PrintFacts print;
    // The document's IDML export beside it, or the IDML package's document; absent where the
    // folder holds none, or for the other kinds.
    std::optional<Twin> twin;
};

// The twin of a file of the given kind whose own XMP tells identity (interchange's TwinIndex).
using TwinLookup = std::function<std::optional<Twin>(const std::filesystem::path& file,
                                                     FileKind kind, const XmpIdentity& identity)>;

// How the details look at this machine; tests put their own in.
struct MachineLookups {
    FontLookup font = isFontInstalled;
    FileLookup file = findFileIgnoringCase;
    // Empty: the readers of interchange/ list the file's folder for it alone.
    TwinLookup twin{};
};

using DetailsOutcome = std::variant<DocumentDetails, InspectionFailure, InspectionCancelled>;

// Reads the details of a document whose facts the inspection has found. Inspects the document
// again for its save history (inspectWithHistory), calling yieldPoint between pieces. Fails only
// when the file cannot be opened; a document without XMP, or whose XMP is broken, gets details
// that say so.
DetailsOutcome readDocumentDetails(const std::filesystem::path& document,
                                   const DocumentFacts& facts, const YieldPoint& yieldPoint = {},
                                   const MachineLookups& lookups = {},
                                   PreviewImages images = PreviewImages::Kept);

// The details of a document whose facts and save history inspectWithHistory has found: reads
// only the small parts the details need besides. A document that cannot be opened again, has no
// XMP, or whose XMP is broken, gets details that say so.
DocumentDetails readDetailsWithHistory(const std::filesystem::path& document,
                                       const DocumentFacts& facts, std::vector<SavedBuild> history,
                                       const MachineLookups& lookups = {},
                                       PreviewImages images = PreviewImages::Kept);

} // namespace paginox
