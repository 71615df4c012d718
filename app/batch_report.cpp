#include "batch_report.h"

#include <paginox/file_reading.h>
#include <paginox/folder_listings.h>
#include <paginox/result_texts.h>

#include <memory>

namespace paginox {

namespace {

// What the report needs of a row, copied: the rows change while a folder is still read.
struct ReportedRow {
    std::filesystem::path path;
    QString name;
    std::optional<DocumentFacts> facts;
    QString reason; // as the window shows it
};

} // namespace

ReportSaving::FileAt reportFilesOf(const std::vector<const BatchRow*>& rows,
                                   const PrintProfile& profile) {
    auto reported = std::make_shared<std::vector<ReportedRow>>();
    for (const BatchRow* row : rows)
        reported->push_back(
            {row->path,
             row->folder.isEmpty() ? row->name : row->folder + QLatin1Char('/') + row->name,
             row->facts, row->release});
    // The files of one folder look for their links in it: it is listed once for all of them.
    auto listings = std::make_shared<FolderListings>();
    return [reported, listings, profile](std::size_t index, const std::function<bool()>& carryOn) {
        const ReportedRow& row = (*reported)[index];
        if (!row.facts)
            return unreadableReportFile(row.name, row.reason);
        MachineLookups lookups;
        lookups.file = listings->lookup();
        DetailsOutcome outcome =
            readFileDetails(row.path, *row.facts, carryOn, lookups, PreviewImages::Kept);
        if (const auto* failure = std::get_if<InspectionFailure>(&outcome))
            return unreadableReportFile(row.name, displayedReason(failure->reason));
        const auto* details = std::get_if<DocumentDetails>(&outcome);
        return reportFile(row.name, *row.facts, details, profile);
    };
}

} // namespace paginox
