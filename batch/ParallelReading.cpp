/*
 * Shares a list of documents among pool workers through one atomic counter, so each index goes to
 * one worker. Every worker loops until the list is used up or a stop is asked for, then signs off
 * in workerEnded.
 */
#include <paginox/ParallelReading.h>

#include <paginox/file_reading.h>

#include <QThreadPool>

#include <algorithm>

namespace paginox {

ParallelReading::ParallelReading(std::vector<std::filesystem::path> documents, Take take, Read read)
    : documents_(std::move(documents)), take_(std::move(take)), read_(std::move(read)) {}

ParallelReading::~ParallelReading() {
    stop();
    wait();
}

void ParallelReading::start(QThreadPool& pool, int jobs, std::function<void()> finished) {
    finished_ = std::move(finished);
    // Eight jobs for three documents give three workers; zero or fewer jobs count as one.
    const int workers = int(std::min<std::size_t>(std::max(jobs, 1), documents_.size()));
    if (workers == 0) {
        if (finished_)
            finished_();
        return;
    }
    {
        // Set before any worker starts, or an early one could count down from zero.
        const std::lock_guard lock(mutex_);
        reading_ = alive_ = workers;
    }
    for (int i = 0; i < workers; ++i)
        pool.start([this] { work(); });
}

void ParallelReading::stop() {
    stopped_ = true;
}

void ParallelReading::wait() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return alive_ == 0; });
}

void ParallelReading::work() {
    const YieldPoint goOn = [this] { return !stopped_.load(std::memory_order_relaxed); };
    for (std::size_t index; !stopped_ && (index = next_++) < documents_.size();) {
        InspectionOutcome outcome =
            read_ ? read_(index, goOn) : inspectFile(documents_[index], goOn);
        if (!std::holds_alternative<InspectionCancelled>(outcome))
            take_(index, std::move(outcome));
    }
    workerEnded();
}

void ParallelReading::workerEnded() {
    bool last = false;
    {
        // Two counts are needed: reading_ picks the last worker to run finished_, and alive_ drops
        // only afterwards, so wait also covers that callback.
        const std::lock_guard lock(mutex_);
        last = --reading_ == 0;
    }
    if (last && finished_)
        finished_();
    // Notifying under the lock keeps a waiting destructor from releasing the condition variable
    // during the call.
    const std::lock_guard lock(mutex_);
    --alive_;
    ended_.notify_all();
}

} // namespace paginox
