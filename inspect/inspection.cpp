#include <paginox/inspection.h>

#include <paginox/completeness.h>

#include "block_scan.h"
#include "build_record.h"
#include "header_probe.h"
#include "piece_reader.h"
#include "read_only_file.h"
#include "record_search.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace paginox {

namespace {

constexpr std::array<std::string_view, 2> documentExtensions = {".indd", ".indt"};

// Releases before CS saved no build record worth a search.
constexpr int firstRecordedMajor = 3;
// Up to this release the build record is found by its markers; later releases write it in a
// form only the record search understands.
constexpr int lastScannedMajor = 9;

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

InspectionFailure openingFailure(const std::string& reason) {
    return {"cannot be read: " + reason};
}

// What the block scan's final blocks tell of edition and build.
void readScanAnswer(DocumentFacts& facts, ReadOnlyFile& file, const BlockScanResult& scan,
                    const SearchStrings& strings) {
    const std::string mainBlock = readScanBlock(file, scan.mainBlockOffset);
    BuildRecordFields fields = splitFields(mainBlock, strings.fieldSeparator);
    if (fields.count == 0) {
        facts.answeredBy = Answer::NothingFound;
        return;
    }
    facts.answeredBy = Answer::BlockScan;
    std::string rescanBlock;
    if (fields.count == 1) {
        // No field separator in the last block: look again for the record by its version
        // number instead of by the build marker.
        rescanBlock = readScanBlock(file, scan.rescanBlockOffset);
        fields = splitFields(rescanBlock, strings.fieldSeparator);
        facts.answeredBy = fields.count >= 2 ? Answer::Rescan : Answer::RescanBlock;
    }
    facts.build = std::string(buildStringOf(fields));
    facts.edition =
        fields.count >= 2 ? editionOf(fields.infoField, facts.byteOrder) : Edition::Unknown;
}

// A scan answer stands when it names a proper build of the header's release and an edition.
bool scanAnswerStands(const DocumentFacts& facts) {
    if (facts.edition != Edition::Macintosh && facts.edition != Edition::Windows)
        return false;
    const auto numbers = facts.build ? parseBuild(*facts.build) : std::nullopt;
    return numbers && numbers->parts[0] == std::to_string(*facts.major);
}

void takeRecord(DocumentFacts& facts, const BuildRecord& record) {
    facts.build = record.build;
    facts.edition = record.edition;
    facts.answeredBy = Answer::BuildRecords;
}

} // namespace

bool hasDocumentName(std::string_view fileName) {
    return std::any_of(
        documentExtensions.begin(), documentExtensions.end(),
        [fileName](std::string_view ending) { return endsWithIgnoringCase(fileName, ending); });
}

bool isDocumentCandidate(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    if (hasDocumentName(name.string()))
        return true;
    if (name.has_extension())
        return false;
    auto opened = ReadOnlyFile::open(path);
    auto* file = std::get_if<ReadOnlyFile>(&opened);
    if (!file)
        return false;
    std::string header(documentHeaderSize, '\0');
    header.resize(file->readAt(0, header.data(), header.size()));
    return probeHeader(header).isDocument;
}

InspectionOutcome inspectDocument(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                                  const InspectionSettings& settings) {
    auto opened = ReadOnlyFile::open(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return openingFailure(*reason);
    auto& file = std::get<ReadOnlyFile>(opened);

    std::string header(documentHeaderSize, '\0');
    header.resize(file.readAt(0, header.data(), header.size()));
    const HeaderProbe probe = probeHeader(header);

    DocumentFacts facts;
    facts.isDocument = probe.isDocument;
    facts.byteOrder = probe.byteOrder;
    facts.major = probe.major;
    facts.minor = probe.minor;
    if (facts.isDocument)
        facts.complete = isComplete(checkCompleteness(file));
    // Releases past the named ones write their records as the named ones from CC 2014 on do.
    if (!facts.isDocument || !facts.major || *facts.major < firstRecordedMajor)
        return facts;

    const int major = *facts.major;
    BuildRecordSearch records(facts.byteOrder, major, facts.minor, settings.widestSearch);
    PieceReader reader(file, BuildRecordSearch::carryLength, settings.largestRead);
    if (major <= lastScannedMajor) {
        const SearchStrings strings = searchStringsFor(facts.byteOrder, major);
        const std::vector<std::string> stopPatterns =
            major == 3 ? std::vector{strings.csBuildMarker}
                       : std::vector{strings.buildMarker, strings.fieldSeparator};
        const BlockScanResult scan = scanBlocks(reader, stopPatterns, strings.rescanMarker,
                                                yieldPoint, records, settings.widestSearch);
        if (scan.cancelled)
            return InspectionCancelled{};
        readScanAnswer(facts, file, scan, strings);
        if (scanAnswerStands(facts))
            return facts;
    } else {
        facts.answeredBy = Answer::NothingFound;
    }

    if (!searchToTheEnd(reader, records, yieldPoint))
        return InspectionCancelled{};
    if (const auto record = records.newest())
        takeRecord(facts, *record);
    return facts;
}

} // namespace paginox
