#include "RowDetailsReading.h"

#include "BatchTableModel.h"
#include "DetailsReading.h"

#include <paginox/DetailsPane.h>
#include <paginox/file_reading.h>
#include <paginox/font_lookup.h>
#include <paginox/link_lookup.h>
#include <paginox/twin_finder.h>

#include <QEvent>
#include <QItemSelectionModel>

namespace paginox {

namespace {

// A document's XMP alone, its fonts and links checked and its twin found: its build records,
// which the save history needs, are left to the details window. An interchange file's fonts,
// links, pages and oldest release are outside its XMP, so its reader reads them.
DocumentDetails paneDetails(const std::filesystem::path& file, const DocumentFacts& facts,
                            const YieldPoint& yieldPoint) {
    if (familyOf(facts.kind) != ReaderFamily::DocumentHeader) {
        DetailsOutcome outcome = readFileDetails(file, facts, yieldPoint);
        if (auto* details = std::get_if<DocumentDetails>(&outcome))
            return std::move(*details);
        DocumentDetails unread;
        unread.xmp.problem = XmpProblem::CannotRead;
        return unread;
    }
    DocumentDetails details;
    details.xmp = readXmpDetails(file);
    checkFonts(details.xmp.fonts, file);
    details.fontFamilies = groupFontFamilies(details.xmp.fonts);
    checkLinks(details.xmp.links, file);
    details.twin = TwinIndex().twinOf(file, facts.kind, identityOf(details.xmp));
    return details;
}

} // namespace

RowDetailsReading::RowDetailsReading(QItemSelectionModel* selection, RowLookup rowAt,
                                     DetailsPane* pane)
    : QObject(pane), selection_(selection), rowAt_(std::move(rowAt)), pane_(pane) {
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { show(current); });
    pane->installEventFilter(this);
}

bool RowDetailsReading::eventFilter(QObject* watched, QEvent* event) {
    // A splitter closes the pane by moving it out of sight, and opens it by moving it back.
    const QEvent::Type type = event->type();
    if (watched == pane_ &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
        show(selection_->currentIndex());
    return false;
}

void RowDetailsReading::show(const QModelIndex& current) {
    if (pane_->visibleRegion().isEmpty() || QModelIndex(shown_) == current.siblingAtColumn(0))
        return;
    delete reading_;
    shown_ = current.siblingAtColumn(0);
    const BatchRow* row = current.isValid() ? rowAt_(current) : nullptr;
    if (!row) {
        pane_->clear();
        return;
    }
    if (!row->facts || !row->facts->isDocument) {
        // The release column holds why: the reason, or that it is not what its name says, with
        // the reason beneath where its reader gave one.
        pane_->showWithoutDetails(row->name, row->facts && row->facts->notWhatItsNameSays
                                                 ? row->release + u'\n' + row->edition
                                                 : row->release);
        return;
    }
    pane_->showReading(row->name, *row->facts);
    pane_->showPreflight(row->preflight);
    const std::filesystem::path file = row->path;
    const DocumentFacts facts = *row->facts;
    DetailsPane* const pane = pane_;
    reading_ = DetailsReading::start<DocumentDetails>(
        pane_,
        [file, facts](const YieldPoint& yieldPoint) {
            return paneDetails(file, facts, yieldPoint);
        },
        [pane](const DocumentDetails& details) { pane->showDetails(details); });
}

} // namespace paginox
