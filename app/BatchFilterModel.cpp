/*
 * Filters and sorts the batch table by passing both questions on to the source model, which
 * answers them from its own rows by source row number.
 */
#include "BatchFilterModel.h"

#include "BatchTableModel.h"

namespace paginox {

BatchFilterModel::BatchFilterModel(BatchTableModel* rows, QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows) {
    setSourceModel(rows);
}

void BatchFilterModel::setFilterText(const QString& text) {
    // An unchanged text returns here, so the rows are not all tested again.
    if (text == filterText_)
        return;
    filterText_ = text;
    invalidateFilter();
}

bool BatchFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return filterText_.isEmpty() || rows_->matches(sourceRow, filterText_);
}

bool BatchFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return rows_->lessThan(left.column(), left.row(), right.row());
}

} // namespace paginox
