#pragma once

#include <QTableView>

namespace paginox {

// The table of a batch window, whose rows are chosen whole. Ctrl+Home, Ctrl+End, Ctrl+Page Up
// and Ctrl+Page Down go to a row as Home and End go in a list, so the row they reach is the one
// highlighted; Ctrl with the arrows still moves without choosing, for Ctrl+Space.
class BatchTableView final : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

} // namespace paginox
