#include <paginox/inspection.h>

#include <paginox/build_history.h>
#include <paginox/completeness.h>

#include "block_scan.h"
#include "build_record.h"
#include "header_probe.h"
#include "piece_reader.h"
#include "read_only_file.h"
#include "record_search.h"

#include <optional>

namespace paginox {

namespace {

// Releases before CS saved no build record worth a search.
constexpr int firstRecordedMajor = 3;
// Up to this release the build record is found by its markers; later releases write it in a
// form only the record search understands.
constexpr int lastScannedMajor = 9;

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

FileKind namedKindOf(const std::filesystem::path& path) {
    return kindOfName(path.filename().string()).value_or(FileKind::Document);
}

// Reads the rest of the document for the searches the reader shares its pieces with, calling
// yieldPoint between pieces. False when the yield point asked to stop.
bool readToTheEnd(PieceReader& reader, const YieldPoint& yieldPoint) {
    while (const auto piece = reader.next())
        if (yieldPoint && !piece->last && !yieldPoint())
            return false;
    return true;
}

// The inspection. Given a history, it gathers there as well every build of the build records,
// from the same pieces: reading on to the end where the facts are known before it.
InspectionOutcome inspect(ReadOnlyFile& file, FileKind namedKind, const YieldPoint& yieldPoint,
                          const InspectionSettings& settings, std::vector<SavedBuild>* history) {
    std::string header(documentHeaderSize, '\0');
    header.resize(file.readAt(0, header.data(), header.size()));
    const HeaderProbe probe = probeHeader(header);

    DocumentFacts facts;
    facts.kind = probe.kind == FileKind::Document && namedKind == FileKind::Template
                     ? FileKind::Template
                     : probe.kind;
    facts.isDocument = probe.isDocument;
    facts.byteOrder = probe.byteOrder;
    facts.major = probe.major;
    facts.minor = probe.minor;
    if (facts.isDocument)
        facts.complete = isComplete(checkCompleteness(file));
    // Releases past the named ones write their records as the named ones from CC 2014 on do.
    // Books and libraries hold no build record.
    if (!facts.isDocument || !facts.major || *facts.major < firstRecordedMajor ||
        facts.kind == FileKind::Book || facts.kind == FileKind::Library)
        return facts;

    const int major = *facts.major;
    BuildRecordSearch records(facts.byteOrder, major, facts.minor, settings.widestSearch);
    PieceReader reader(file, BuildRecordSearch::carryLength, settings.largestRead);
    std::optional<EveryBuildSearch> everyRecord;
    if (history) {
        everyRecord.emplace(facts.byteOrder, firstRecordedMajor, major, settings.widestSearch);
        reader.shareWith([&everyRecord](const PieceReader::Piece& piece) {
            everyRecord->search(piece.text, piece.textStart, piece.last);
        });
    }
    bool answered = false;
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
        answered = scanAnswerStands(facts);
    } else {
        facts.answeredBy = Answer::NothingFound;
    }

    if (!answered) {
        if (!searchToTheEnd(reader, records, yieldPoint))
            return InspectionCancelled{};
        if (const auto record = records.newest())
            takeRecord(facts, *record);
    } else if (history && !readToTheEnd(reader, yieldPoint)) {
        return InspectionCancelled{};
    }
    if (history)
        for (BuildRecord& record : everyRecord->builds())
            history->push_back({std::move(record.build), record.edition});
    return facts;
}

} // namespace

bool isDocumentCandidate(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    if (kindOfName(name.string()))
        return true;
    if (name.has_extension())
        return false;
    auto opened = ReadOnlyFile::open(path);
    auto* file = std::get_if<ReadOnlyFile>(&opened);
    if (!file)
        return false;
    std::string start(contentProbeSize, '\0');
    start.resize(file->readAt(0, start.data(), start.size()));
    return kindOfContent(start).has_value();
}

InspectionOutcome inspectDocument(const std::filesystem::path& path, const YieldPoint& yieldPoint,
                                  const InspectionSettings& settings) {
    auto opened = ReadOnlyFile::open(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return openingFailure(*reason);
    return inspectDocument(std::get<ReadOnlyFile>(opened), namedKindOf(path), yieldPoint, settings);
}

InspectionOutcome inspectDocument(ReadOnlyFile& file, FileKind namedKind,
                                  const YieldPoint& yieldPoint,
                                  const InspectionSettings& settings) {
    return inspect(file, namedKind, yieldPoint, settings, nullptr);
}

InspectionOutcome inspectWithHistory(ReadOnlyFile& file, FileKind namedKind,
                                     std::vector<SavedBuild>& history, const YieldPoint& yieldPoint,
                                     const InspectionSettings& settings) {
    history.clear();
    return inspect(file, namedKind, yieldPoint, settings, &history);
}

InspectionOutcome inspectWithHistory(const std::filesystem::path& path,
                                     std::vector<SavedBuild>& history, const YieldPoint& yieldPoint,
                                     const InspectionSettings& settings) {
    auto opened = ReadOnlyFile::open(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return openingFailure(*reason);
    return inspectWithHistory(std::get<ReadOnlyFile>(opened), namedKindOf(path), history,
                              yieldPoint, settings);
}

} // namespace paginox
