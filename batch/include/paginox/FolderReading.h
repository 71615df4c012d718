#pragma once

#include <paginox/ReadDocument.h>

#include <paginox/document_walk.h>
#include <paginox/twin_finder.h>

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QThreadPool;

namespace paginox {

class ParallelReading;

// Walks a folder and reads its documents on the worker threads of a thread pool, at most one
// per thread the pool allows. The outcomes reach this object's thread in batches, at most one
// batch per batchInterval, so that the thread stays free to draw however many there are.
class FolderReading final : public QObject {
    Q_OBJECT
public:
    static constexpr int batchInterval = 40; // milliseconds
    // Rows a batch takes at the most, so that no batch keeps the event loop long.
    static constexpr std::size_t largestBatch = 200;

    // With a profile, each file that is read also gets its verdict, on the same worker.
    FolderReading(std::filesystem::path folder, QThreadPool& pool,
                  std::optional<PrintProfile> profile = std::nullopt, QObject* parent = nullptr);
    // Stops the reading and waits for its workers.
    ~FolderReading() override;

    // Documents not begun are left unread, those being read end soon; finished follows.
    void stop();
    bool wasStopped() const { return stopped_; }

signals:
    // The walk is done: how many places the folder holds (documents and folders that could not
    // be listed).
    void documentsFound(int total);
    void documentsRead(std::vector<ReadDocument>& batch);
    // Every outcome has been handed out, or the reading was stopped.
    void finished();

    // Sent from the workers: outcomes are waiting, or the last worker has ended.
    void outcomesWaiting();
    void readingEnded();

private:
    void walked();
    void take(std::size_t index, InspectionOutcome&& outcome);
    // Reads a document on a worker, and its verdict where a profile was given.
    InspectionOutcome read(std::size_t index, const YieldPoint& yieldPoint);
    void takeOutcomes();
    void handOut();
    void end();

    QThreadPool& pool_;
    const std::optional<PrintProfile> profile_;
    TwinIndex twins_;
    // Each written and taken by the worker that reads its document.
    std::vector<std::optional<PreflightVerdict>> verdicts_;
    QFutureWatcher<FolderWalk> walk_;
    std::unique_ptr<ParallelReading> reading_;
    std::atomic<bool> stopped_{false};
    bool ended_ = false;
    std::mutex mutex_;
    std::vector<ReadDocument> waiting_;
    QElapsedTimer sinceBatch_;
    QTimer batchTimer_;
};

} // namespace paginox
