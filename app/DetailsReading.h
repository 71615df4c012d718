#pragma once

#include <paginox/inspection.h>

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

class QThreadPool;

namespace paginox {

// The threads that read details for the windows. Not Qt's global pool: the raster paint engine
// waits for that one's threads while it draws.
QThreadPool& detailsPool();

// One reading of a document's details on detailsPool. Its result reaches done on the thread
// that draws; deleting the reading (or its parent) stops the work at its next yield point and
// drops the result.
class DetailsReading final : public QObject {
public:
    // work(yieldPoint) runs on a pool thread and returns a Result; done(Result) runs here.
    template <class Result, class Work, class Done>
    static DetailsReading* start(QObject* parent, Work work, Done done) {
        auto* reading = new DetailsReading(parent);
        auto* watcher = new QFutureWatcher<Result>(reading);
        connect(watcher, &QFutureWatcherBase::finished, reading,
                [watcher, done = std::move(done)] { done(watcher->result()); });
        const YieldPoint yieldPoint = [stopped = reading->stopped_] { return !stopped->load(); };
        watcher->setFuture(QtConcurrent::run(
            &detailsPool(), [work = std::move(work), yieldPoint] { return work(yieldPoint); }));
        return reading;
    }

    ~DetailsReading() override { stopped_->store(true); }

private:
    explicit DetailsReading(QObject* parent) : QObject(parent) {}

    const std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace paginox
