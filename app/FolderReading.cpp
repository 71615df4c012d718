/*
 * Walks a folder on a pool thread, reads the documents found in parallel and delivers the outcomes
 * in batches. Reading threads only add to waiting_ under mutex_ and emit signals; queued
 * connections bring the work back to this object's thread, where the timer and ended_ are used.
 */
#include "FolderReading.h"

#include "ParallelReading.h"

#include <QThreadPool>
#include <QtConcurrent>

namespace paginox {

FolderReading::FolderReading(std::filesystem::path folder, QThreadPool& pool, QObject* parent)
    : QObject(parent), pool_(pool) {
    connect(this, &FolderReading::outcomesWaiting, this, &FolderReading::takeOutcomes,
            Qt::QueuedConnection);
    connect(this, &FolderReading::readingEnded, this, &FolderReading::end, Qt::QueuedConnection);
    connect(&walk_, &QFutureWatcher<FolderWalk>::finished, this, &FolderReading::walked);
    batchTimer_.setSingleShot(true);
    connect(&batchTimer_, &QTimer::timeout, this, &FolderReading::handOut);
    walk_.setFuture(QtConcurrent::run(&pool_, [this, folder = std::move(folder)] {
        return walkDocuments(folder, [this] { return !stopped_; });
    }));
}

// The walk's function uses this object, so it is told to stop and then awaited. The reading goes
// next, while mutex_ and waiting_, which take() uses, still exist.
FolderReading::~FolderReading() {
    stop();
    walk_.waitForFinished();
    reading_.reset();
}

void FolderReading::stop() {
    stopped_ = true;
    if (reading_)
        reading_->stop();
}

void FolderReading::walked() {
    FolderWalk walk = walk_.result();
    if (walk.cancelled || stopped_) {
        end();
        return;
    }
    // The count includes the entries that could not be read; they are reported at once, below.
    emit documentsFound(int(walk.entries.size()));
    std::vector<std::filesystem::path> documents;
    std::vector<ReadDocument> unlisted;
    for (WalkEntry& entry : walk.entries) {
        if (entry.unreadable)
            unlisted.push_back({std::move(entry.path), InspectionFailure{*entry.unreadable}});
        else
            documents.push_back(std::move(entry.path));
    }
    if (!unlisted.empty())
        emit documentsRead(unlisted);
    // Set before start(), because take() looks up the path through reading_.
    reading_ = std::make_unique<ParallelReading>(
        std::move(documents), [this](std::size_t index, InspectionOutcome&& outcome) {
            take(index, std::move(outcome));
        });
    reading_->start(pool_, pool_.maxThreadCount(), [this] { emit readingEnded(); });
}

void FolderReading::take(std::size_t index, InspectionOutcome&& outcome) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        // Only an outcome that finds the list empty signals; later ones join the batch already
        // announced.
        first = waiting_.empty();
        waiting_.push_back({reading_->documents()[index], std::move(outcome)});
    }
    if (first)
        emit outcomesWaiting();
}

void FolderReading::takeOutcomes() {
    // Before the first batch the clock is invalid and counts as a full interval, so that batch
    // goes out without delay.
    const qint64 since = sinceBatch_.isValid() ? sinceBatch_.elapsed() : batchInterval;
    if (since < batchInterval) {
        if (!batchTimer_.isActive())
            batchTimer_.start(int(batchInterval - since));
        return;
    }
    handOut();
}

void FolderReading::handOut() {
    std::vector<ReadDocument> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(waiting_);
    }
    if (batch.empty())
        return;
    sinceBatch_.start();
    emit documentsRead(batch);
}

// Reached from walked() or when the reading ends; ended_ keeps finished to one emission, after the
// last outcomes.
void FolderReading::end() {
    if (ended_)
        return;
    ended_ = true;
    batchTimer_.stop();
    handOut();
    emit finished();
}

} // namespace paginox
