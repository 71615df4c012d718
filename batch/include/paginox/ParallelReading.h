#pragma once

#include <paginox/inspection.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

class QThreadPool;

namespace paginox {

// Reads a list of documents on worker threads of a thread pool, several at once, starting them
// in the order of the list. The workers run only the readers and the caller's take.
class ParallelReading {
public:
    // Called on a worker thread with a document's place in the list and its outcome (never
    // InspectionCancelled: a document whose reading was stopped is not handed out).
    using Take = std::function<void(std::size_t index, InspectionOutcome&& outcome)>;
    // Reads the document at index on a worker thread; inspectFile unless the caller reads more.
    using Read = std::function<InspectionOutcome(std::size_t index, const YieldPoint& yieldPoint)>;

    ParallelReading(std::vector<std::filesystem::path> documents, Take take, Read read = {});
    // Stops the reading and waits for its workers.
    ~ParallelReading();
    ParallelReading(const ParallelReading&) = delete;
    ParallelReading& operator=(const ParallelReading&) = delete;

    const std::vector<std::filesystem::path>& documents() const { return documents_; }

    // Starts at most jobs workers on pool. finished runs once, on the last worker thread, after
    // every outcome has been taken; with no documents it runs here and now.
    void start(QThreadPool& pool, int jobs, std::function<void()> finished = {});
    // Documents not yet begun are left unread; documents being read end at their next yield
    // point.
    void stop();
    // Returns when every worker has ended.
    void wait();

private:
    void work();
    void workerEnded();

    const std::vector<std::filesystem::path> documents_;
    const Take take_;
    const Read read_;
    std::function<void()> finished_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable ended_;
    int reading_ = 0; // workers that may still take an outcome
    int alive_ = 0;   // workers that have not yet returned
};

} // namespace paginox
