/*
 * Builds a small window that invites the user to drop or open files, and closes it when a result
 * or batch window shows. The invitation quotes the texts and shortcuts of the menu items
 * themselves, so it follows changes to them. An event filter on the whole application notices the
 * other windows.
 */
#include "StartWindow.h"

#include "BatchWindow.h"

#include <paginox/Window1.h>
#include <paginox/control_design.h>
#include <paginox/menu_items.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>

namespace paginox {

StartWindow::StartWindow(const QMenuBar* applicationMenuBar) {
    setMenuBar(menuBarSharing(applicationMenuBar));
    setWindowTitle(QStringLiteral("Paginox Desk"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    // The bar passed in must hold both items, as their texts are read below.
    const QAction* open = findMenuItem(applicationMenuBar, QStringLiteral("hiraku"));
    const QAction* openFolder = findMenuItem(applicationMenuBar, QStringLiteral("openFolder"));
    const auto shortcut = [](const QAction* item) {
        return item->shortcut().toString(QKeySequence::NativeText);
    };
    auto* invitation = new QLabel(
        tr("InDesign の書類とテンプレート、ジョブのフォルダ、\n"
           "IDML などジョブのほかのファイルをここにドロップしてください。\n"
           "または File ▸ %1 (%2)、File ▸ %3 (%4) で開いてください。")
            .arg(open->text(), shortcut(open), openFolder->text(), shortcut(openFolder)));
    invitation->setObjectName(QStringLiteral("invitation"));
    invitation->setFont(designFont(13));
    invitation->setAlignment(Qt::AlignCenter);
    invitation->setContentsMargins(24, 24, 24, 24);
    invitation->setMinimumSize(360, 110);
    setCentralWidget(invitation);
    // Ties the window to its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Watches for the first result or batch window, wherever it comes from.
    QCoreApplication::instance()->installEventFilter(this);
}

// Sees the events of all the application's objects, so it returns false to let them pass on.
bool StartWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show &&
        (qobject_cast<Window1*>(watched) || qobject_cast<BatchWindow*>(watched)))
        close();
    return false;
}

} // namespace paginox
