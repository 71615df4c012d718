/*
 * Lists the builds recorded in a document by searching the whole file, with failure to open and
 * cancellation kept apart from an empty list.
 */
#include <paginox/build_history.h>

#include "piece_reader.h"
#include "read_only_file.h"
#include "record_search.h"

namespace paginox {

namespace {

// Releases before CS wrote no build records.
constexpr int firstRecordedMajor = 3;

} // namespace

BuildHistoryOutcome readBuildHistory(const std::filesystem::path& document,
                                     const DocumentFacts& facts, const YieldPoint& yieldPoint) {
    auto opened = ReadOnlyFile::open(document);
    if (auto* reason = std::get_if<std::string>(&opened))
        return InspectionFailure{"cannot be read: " + *reason};
    // A file that is no document, or whose major version is unknown or below 3, gets this empty
    // history.
    std::vector<SavedBuild> history;
    if (!facts.isDocument || !facts.major || *facts.major < firstRecordedMajor)
        return history;

    auto records = BuildRecordSearch::everyBuild(facts.byteOrder, firstRecordedMajor, *facts.major);
    // The reader repeats the end of each piece so that a record crossing a seam is still found.
    PieceReader reader(std::get<ReadOnlyFile>(opened), BuildRecordSearch::carryLength);
    if (!searchToTheEnd(reader, records, yieldPoint))
        return InspectionCancelled{};
    for (BuildRecord& record : records.builds())
        history.push_back({std::move(record.build), record.edition});
    return history;
}

} // namespace paginox
