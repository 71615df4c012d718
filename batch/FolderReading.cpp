/*
 * Runs a folder walk on the pool, then a parallel reading of what it found, and passes the results
 * to the object's own thread in limited batches. Workers append outcomes to waiting_ under mutex_
 * and signal through queued connections; takeOutcomes and the timer decide when handOut sends the
 * next batch. Whether the walk is cancelled or the last worker ends, end drains the queue before
 * finished is emitted.
 */
#include <paginox/FolderReading.h>

#include <paginox/ParallelReading.h>
#include <paginox/file_reading.h>
#include <paginox/preflight_file.h>

#include <QThreadPool>
#include <QtConcurrent>

namespace paginox {

FolderReading::FolderReading(std::filesystem::path folder, QThreadPool& pool,
                             std::optional<PrintProfile> profile, QObject* parent)
    : QObject(parent), pool_(pool), profile_(std::move(profile)) {
    // Both signals are emitted on worker threads; the queued connection moves their handling to
    // this object's thread, where the timer and ended_ are used without a lock.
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

FolderReading::~FolderReading() {
    stop();
    // The walk's task reads stopped_ through this object, so it must be over before the members
    // go.
    walk_.waitForFinished();
    // The workers' take and read look at reading_, so they must end before it is released.
    if (reading_)
        reading_->wait();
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
    emit documentsFound(int(walk.entries.size()));
    std::vector<std::filesystem::path> documents;
    // Places that could not be read skip the workers and are reported at once as failures.
    std::vector<ReadDocument> unlisted;
    for (WalkEntry& entry : walk.entries) {
        if (entry.unreadable)
            unlisted.push_back(
                {std::move(entry.path), InspectionFailure{*entry.unreadable}, std::nullopt});
        else
            documents.push_back(std::move(entry.path));
    }
    if (!unlisted.empty())
        emit documentsRead(unlisted);
    // Sized before the workers start and never resized afterwards, so each worker can write its
    // own slot without a lock.
    verdicts_.resize(documents.size());
    reading_ = std::make_unique<ParallelReading>(
        std::move(documents),
        [this](std::size_t index, InspectionOutcome&& outcome) { take(index, std::move(outcome)); },
        [this](std::size_t index, const YieldPoint& yieldPoint) {
            return read(index, yieldPoint);
        });
    // Started only after reading_ is assigned, because read and take reach the documents through
    // it.
    reading_->start(pool_, pool_.maxThreadCount(), [this] { emit readingEnded(); });
}

InspectionOutcome FolderReading::read(std::size_t index, const YieldPoint& yieldPoint) {
    const std::filesystem::path& path = reading_->documents()[index];
    InspectionOutcome outcome = inspectFile(path, yieldPoint);
    const auto* facts = std::get_if<DocumentFacts>(&outcome);
    // A verdict that fails leaves its slot empty and keeps the outcome; a cancelled one cancels
    // the whole document, so it is not handed out half done.
    if (profile_ && facts && facts->isDocument) {
        PreflightOutcome verdict = preflightFile(path, *profile_, yieldPoint, twins_.lookup());
        if (auto* judged = std::get_if<PreflightVerdict>(&verdict))
            verdicts_[index] = std::move(*judged);
        else if (std::holds_alternative<InspectionCancelled>(verdict))
            return InspectionCancelled{};
    }
    return outcome;
}

void FolderReading::take(std::size_t index, InspectionOutcome&& outcome) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        // Only an outcome that finds the queue empty signals, which saves an event per document.
        // Whatever handOut leaves behind must therefore be followed up by its own timer.
        first = waiting_.empty();
        waiting_.push_back(
            {reading_->documents()[index], std::move(outcome), std::move(verdicts_[index])});
    }
    if (first)
        emit outcomesWaiting();
}

void FolderReading::takeOutcomes() {
    // Before the first batch the interval counts as elapsed, so it goes out at once. With 15 ms
    // gone since the last one, the timer waits the other 25.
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
    bool more = false;
    {
        const std::lock_guard lock(mutex_);
        // With 450 outcomes waiting, successive calls send 200, 200 and 50.
        if (waiting_.size() <= largestBatch) {
            batch.swap(waiting_);
        } else {
            const auto end = waiting_.begin() + std::ptrdiff_t(largestBatch);
            batch.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(end));
            waiting_.erase(waiting_.begin(), end);
            more = true;
        }
    }
    if (batch.empty())
        return;
    sinceBatch_.start();
    // The rest follows once the event loop has had its turn.
    if (more && !ended_)
        batchTimer_.start(0);
    // Emitted outside the lock, so workers can queue more while the receivers run.
    emit documentsRead(batch);
}

void FolderReading::end() {
    // A repeated call does nothing after the first completion, so finished is emitted once.
    if (ended_)
        return;
    batchTimer_.stop();
    handOut();
    bool drained = false;
    {
        const std::lock_guard lock(mutex_);
        drained = waiting_.empty();
    }
    if (!drained) {
        // The last outcomes go out a batch at a time too.
        QTimer::singleShot(0, this, &FolderReading::end);
        return;
    }
    ended_ = true;
    emit finished();
}

} // namespace paginox
