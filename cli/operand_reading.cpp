#include "operand_reading.h"

#include "details_reading.h"

#include <paginox/ParallelReading.h>

#include <paginox/document_walk.h>
#include <paginox/file_reading.h>
#include <paginox/folder_listings.h>
#include <paginox/twin_finder.h>

#include <QThread>
#include <QThreadPool>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>

namespace paginox {

namespace {

namespace fs = std::filesystem;

// The operands' places in order; those still to be read are documents of the reading.
struct Places {
    std::vector<OperandResult> results;
    std::vector<std::optional<std::size_t>> documentIndex; // per result, its place in documents
    std::vector<fs::path> documents;

    void addDocument(const fs::path& path, const fs::path& printedName) {
        // The facts are the reading's to give.
        results.push_back({path.string(), printedName.string(), true, DocumentFacts(), {}});
        documentIndex.push_back(documents.size());
        documents.push_back(path);
    }

    void addKnown(std::string path,
                  std::variant<DocumentFacts, InspectionFailure, OperandNote> outcome) {
        results.push_back({std::move(path), std::string(), false, std::move(outcome), {}});
        documentIndex.push_back(std::nullopt);
    }
};

std::string cannotBeRead(const std::string& reason) {
    return "cannot be read: " + reason;
}

// A FILE operand: a document, or a note on why it is not taken.
void addFile(Places& places, const std::string& operand) {
    if (isDocumentCandidate(operand)) {
        places.addDocument(operand, fs::path(operand).filename());
        return;
    }
    if (fs::path(operand).filename().has_extension()) {
        places.addKnown(operand, OperandNote{"skipped, the name does not end in .indd, .indt, "
                                             ".idml, .idms, .icml, .inx, .indb or .indl"});
        return;
    }
    // Without an extension the file had to be opened to be judged.
    errno = 0;
    if (!std::ifstream(operand, std::ios::binary)) {
        places.addKnown(operand, InspectionFailure{cannotBeRead(std::strerror(errno))});
        return;
    }
    places.addKnown(operand, OperandNote{"skipped, it is no InDesign file of a kind known here"});
}

void addFolder(Places& places, const std::string& operand) {
    std::vector<WalkEntry> entries = walkDocuments(operand).entries;
    if (entries.empty())
        places.addKnown(operand, OperandNote{"holds no documents"});
    for (WalkEntry& entry : entries) {
        if (entry.unreadable)
            places.addKnown(entry.path.string(), InspectionFailure{*entry.unreadable});
        else
            places.addDocument(entry.path, entry.path.lexically_relative(operand));
    }
}

Places placesOf(const std::vector<std::string>& operands) {
    Places places;
    for (const std::string& operand : operands) {
        std::error_code error;
        const fs::file_status status = fs::status(operand, error);
        if (error)
            places.addKnown(operand, InspectionFailure{cannotBeRead(error.message())});
        else if (fs::is_directory(status))
            addFolder(places, operand);
        else
            addFile(places, operand);
    }
    return places;
}

// What a worker read of one document.
struct DocumentRead {
    InspectionOutcome outcome;
    std::optional<DocumentDetails> details;
};

// Outcomes arriving from the workers in any order, taken out in the order of the list.
class OrderedOutcomes {
public:
    explicit OrderedOutcomes(std::size_t count) : outcomes_(count) {}

    void put(std::size_t index, DocumentRead&& read) {
        const std::lock_guard lock(mutex_);
        outcomes_[index] = std::move(read);
        arrived_.notify_all();
    }

    DocumentRead take(std::size_t index) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return outcomes_[index].has_value(); });
        DocumentRead read = std::move(*outcomes_[index]);
        outcomes_[index].reset();
        return read;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::optional<DocumentRead>> outcomes_;
};

} // namespace

void readOperands(const std::vector<std::string>& operands, int jobs, bool withDetails,
                  const std::function<void(std::size_t documents)>& counted,
                  const std::function<bool(OperandResult&)>& report, PreviewImages previews) {
    Places places = placesOf(operands);
    counted(places.documents.size());
    OrderedOutcomes outcomes(places.documents.size());
    QThreadPool pool;
    if (jobs < 1)
        jobs = QThread::idealThreadCount();
    pool.setMaxThreadCount(jobs);
    // With details, each file is read once for its facts and details; the details wait here
    // for the facts' take, on the same worker thread.
    std::vector<std::optional<DetailsOutcome>> detailsRead(places.documents.size());
    // The documents of a folder look for their links in it: it is listed once for all of them.
    FolderListings listings;
    // Twins too: each folder is listed once, and each file of the other kind read once.
    TwinIndex twins;
    MachineLookups lookups;
    lookups.file = listings.lookup();
    lookups.twin = twins.lookup();
    ParallelReading::Read readWithDetails;
    if (withDetails)
        readWithDetails = [&](std::size_t index, const YieldPoint& yieldPoint) {
            FileReading read =
                readFileWithDetails(places.documents[index], yieldPoint, lookups, previews);
            detailsRead[index] = std::move(read.details);
            return std::move(read.outcome);
        };
    ParallelReading reading(
        places.documents,
        [&](std::size_t index, InspectionOutcome&& outcome) {
            DocumentRead read{std::move(outcome), std::nullopt};
            auto* facts = std::get_if<DocumentFacts>(&read.outcome);
            if (facts && detailsRead[index])
                read.details = detailsOf(std::move(*detailsRead[index]), *facts);
            outcomes.put(index, std::move(read));
        },
        readWithDetails);
    reading.start(pool, jobs);
    for (std::size_t i = 0; i < places.results.size(); ++i) {
        OperandResult& result = places.results[i];
        if (const auto index = places.documentIndex[i]) {
            DocumentRead read = outcomes.take(*index);
            InspectionOutcome& outcome = read.outcome;
            result.details = std::move(read.details);
            if (auto* facts = std::get_if<DocumentFacts>(&outcome))
                result.outcome = std::move(*facts);
            else
                result.outcome = std::get<InspectionFailure>(std::move(outcome));
        }
        if (!report(result))
            return;
    }
}

} // namespace paginox
