#include "DetailsReading.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace paginox {

QThreadPool& detailsPool() {
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        // One window's reading and the batch pane's at once.
        threads->setMaxThreadCount(2);
        return threads;
    }();
    return *pool;
}

} // namespace paginox
