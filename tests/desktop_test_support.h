#pragma once

#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace paginox::testing {

// The visible top-level windows of class Window.
template <class Window> QList<Window*> shownWindows() {
    QList<Window*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            shown += window;
    return shown;
}

// Makes window the active one, as a click on it would; false when it does not become active.
inline bool bringToFront(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Runs the deletions that closing windows leaves behind.
inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Hands the next modal dialog of class Dialog to the handler, from within the dialog's own event
// loop, as a user would answer it. Stops looking when destroyed.
template <class Dialog> class ModalDialogCatcher {
public:
    explicit ModalDialogCatcher(std::function<void(Dialog*)> answer) {
        QObject::connect(&poll_, &QTimer::timeout, [this, answer = std::move(answer)] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                poll_.stop();
                caught = true;
                answer(dialog);
            }
        });
        poll_.start(5);
    }

    bool caught = false;

private:
    QTimer poll_;
};

// Takes the place of the user's browser or mail program for one URL scheme while it exists.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }

    QList<QUrl> opened;
    Q_INVOKABLE void open(const QUrl& url) { opened += url; }

private:
    const QString scheme_;
};

} // namespace paginox::testing
