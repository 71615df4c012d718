/*
 * Filters events for windows that accept drops and turns dropped local files into FileOpen events
 * for the application. Drags without a local file pass through untouched.
 */
#include "DocumentDrops.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace paginox {

namespace {

bool carriesFiles(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    // One local file is enough to accept the drag; the drop then skips the other URLs. Two files
    // and a web link give two events.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

} // namespace

bool DocumentDrops::eventFilter(QObject* watched, QEvent* event) {
    const auto* window = qobject_cast<const QWidget*>(watched);
    // Child widgets fail this test, so their events go on to them unfiltered.
    if (!window || !window->isWindow() || !window->acceptDrops())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!carriesFiles(drag->mimeData()))
            return false;
        drag->acceptProposedAction();
        // Returning true ends the handling here, so the window's own drag handlers don't see the
        // event.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!carriesFiles(drop->mimeData()))
            return false;
        // Posted, so that the drop completes before any document is read.
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile())
                QCoreApplication::postEvent(QCoreApplication::instance(),
                                            new QFileOpenEvent(url.toLocalFile()));
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

} // namespace paginox
