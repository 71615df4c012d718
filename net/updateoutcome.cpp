/*
 * Turns the service's reply into either the update notice, which leaves the program running, or a
 * message box that waits for the user.
 */
#include <paginox/updateoutcome.h>

#include <paginox/UpdateWin.h>

#include <QApplication>
#include <QMessageBox>

namespace paginox {

namespace {

// Looks for a visible notice among the application's own top-level windows, so no pointer is kept
// that could outlive a closed one.
void showUpdateWin() {
    UpdateWin* window = nullptr;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        // A closed notice is hidden until its deferred deletion; it no longer counts.
        if (auto* open = qobject_cast<UpdateWin*>(topLevel); open && open->isVisible())
            window = open;
    }
    if (!window)
        window = new UpdateWin;
    window->show();
    window->raise();
    window->activateWindow();
}

void showMessage(const QString& text) {
    // exec() runs its own event loop until the box is dismissed, so the box can live on the stack.
    QMessageBox message;
    message.setText(text);
    message.exec();
}

} // namespace

void showUpdateOutcome(const QString& reply) {
    if (reply == QLatin1String("true"))
        showUpdateWin();
    else if (reply == QLatin1String("false"))
        showMessage(
            QCoreApplication::translate("paginox::UpdateOutcome", "最新版を使用しています。"));
    else
        showMessage(QCoreApplication::translate("paginox::UpdateOutcome",
                                                "通信に障害があり、確認できませんでした。"));
}

} // namespace paginox
