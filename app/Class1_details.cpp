/*
 * Connects the details command of result and batch windows to a details window. Binding stores a
 * handler on the window; running it calls showDetails, which reuses an open window or shows a new
 * one and starts a reading on the pool. The outcome returns to the drawing thread and fills that
 * window.
 */
#include "BatchTableModel.h"
#include "BatchWindow.h"
#include "Class1.h"
#include "DetailsReading.h"
#include "Menu.h"
#include "menu_routing.h"

#include <paginox/DetailsWindow.h>
#include <paginox/Window1.h>
#include <paginox/document_details.h>
#include <paginox/file_reading.h>
#include <paginox/menu_items.h>

namespace paginox {

namespace {

// Hidden windows are passed over, so one that was closed but still exists isn't brought back.
// Paths are compared as written: two spellings of one file count as two documents.
DetailsWindow* openDetailsWindow(const std::filesystem::path& document) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* details = qobject_cast<DetailsWindow*>(window);
            details && details->isVisible() && details->document() == document)
            return details;
    return nullptr;
}

} // namespace

void Class1::showDetails(const std::filesystem::path& document, const DocumentFacts& facts) {
    if (DetailsWindow* open = openDetailsWindow(document)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new DetailsWindow(Menu(), placement_, document, facts);
    window->show();
    // The window is the reading's parent: deleting it deletes the reading too, so the callback
    // can't run with a dangling window pointer.
    DetailsReading::start<DetailsOutcome>(
        window,
        [document, facts](const YieldPoint& yieldPoint) {
            // Uses copies of document and facts, because the caller's references may be gone by
            // the time a pool thread gets here.
            return readFileDetails(document, facts, yieldPoint);
        },
        [window](const DetailsOutcome& outcome) {
            if (const auto* details = std::get_if<DocumentDetails>(&outcome)) {
                window->showDetails(*details);
            } else if (std::holds_alternative<InspectionFailure>(outcome)) {
                // The file could not be opened again since its version was read.
                DocumentDetails unread;
                unread.xmp.problem = XmpProblem::CannotRead;
                window->showDetails(unread);
            }
            // Save Report follows the details at once where the window is in front.
            updateMenuItems();
        });
}

void Class1::offerDetails(Window1* window, const std::filesystem::path& document,
                          const DocumentFacts& facts) {
    if (!facts.isDocument)
        return;
    bindMenuHandler(window, QStringLiteral("showDetails"), [this, document, facts] {
        showDetails(document, facts);
        return false;
    });
    // The window may be in front already: its items follow at once.
    updateMenuItems();
}

void Class1::offerDetails(BatchWindow* window) {
    bindMenuHandler(window, QStringLiteral("showDetails"), [this, window] {
        // The row is looked up when the command runs, not when it is bound, so it follows the
        // current row. With no row, or no facts for it, nothing opens.
        if (const BatchRow* row = window->currentRow(); row && row->facts && row->facts->isDocument)
            showDetails(row->path, *row->facts);
        return false;
    });
}

} // namespace paginox
