/*
 * Swaps in a Qt message handler for the lifetime of one object, storing ordinary messages and
 * ending the process on a fatal one. The destructor replays the stored messages through the
 * previous handler.
 */
#include "window_system_failure.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace paginox {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::vector<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // The category is copied because the context's pointer need not outlive this call.
        heldMessages.push_back({type, context.category ? context.category : "", text});
        return;
    }
    std::fputs("paginox-desk: no display can be opened for the desktop program; "
               "--print inspects documents without one\n",
               stderr);
    std::fflush(stderr);
    // Exits without running destructors, before Qt can abort.
    std::_Exit(1);
}

} // namespace

WindowSystemFailureExit::WindowSystemFailureExit() {
    passOn = qInstallMessageHandler(holdOrExit);
}

WindowSystemFailureExit::~WindowSystemFailureExit() {
    // Restored before the replay, so nothing new is held meanwhile.
    qInstallMessageHandler(passOn);
    for (const HeldMessage& message : heldMessages)
        passOn(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
               message.text);
    heldMessages.clear();
}

} // namespace paginox
