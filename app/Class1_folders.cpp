/*
 * Opens batch windows for folders and sends the documents chosen in them to VersionCheck.
 */
#include "BatchWindow.h"
#include "Class1.h"
#include "Menu.h"

#include <QFileDialog>

namespace paginox {

bool Class1::_openFolder_Action() {
    const QString folder = QFileDialog::getExistingDirectory();
    // The dialog returns an empty string when the user cancels.
    if (!folder.isEmpty())
        openBatchWindow(folder);
    return false;
}

void Class1::openBatchWindow(const QString& folder) {
    auto* window = new BatchWindow(folder, Menu(), placement_);
    connect(window, &BatchWindow::documentChosen, this, &Class1::VersionCheck);
    offerDetails(window);
    window->show();
}

} // namespace paginox
