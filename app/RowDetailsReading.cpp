#include "RowDetailsReading.h"

#include "BatchTableModel.h"
#include "DetailsReading.h"

#include <paginox/DetailsPane.h>
#include <paginox/file_reading.h>
#include <paginox/font_lookup.h>
#include <paginox/link_lookup.h>

#include <QEvent>
#include <QItemSelectionModel>

namespace paginox {

namespace {

// The XMP alone, its fonts and links checked: the document's build records, which the save
// history needs, are left to the details window. An interchange file's fonts and links are
// outside its XMP, so its reader reads them.
XmpDetails checkedXmp(const std::filesystem::path& document, const DocumentFacts& facts) {
    if (familyOf(facts.kind) != ReaderFamily::DocumentHeader) {
        const DetailsOutcome outcome = readFileDetails(document, facts);
        if (const auto* details = std::get_if<DocumentDetails>(&outcome))
            return details->xmp;
        XmpDetails unread;
        unread.problem = XmpProblem::CannotRead;
        return unread;
    }
    XmpDetails xmp = readXmpDetails(document);
    checkFonts(xmp.fonts, document);
    checkLinks(xmp.links, document);
    return xmp;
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
        // The release column holds why: the reason, or that it is not a document.
        pane_->showWithoutDetails(row->name, row->release);
        return;
    }
    pane_->showReading(row->name, *row->facts);
    const std::filesystem::path document = row->path;
    const DocumentFacts facts = *row->facts;
    DetailsPane* const pane = pane_;
    reading_ = DetailsReading::start<XmpDetails>(
        pane_, [document, facts](const YieldPoint&) { return checkedXmp(document, facts); },
        [pane](const XmpDetails& xmp) { pane->showXmp(xmp); });
}

} // namespace paginox
