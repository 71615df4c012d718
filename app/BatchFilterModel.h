#pragma once

#include <QSortFilterProxyModel>

namespace paginox {

class BatchTableModel;

// What a batch window's table shows of its rows: those matching the filter text, in the order
// of the column chosen for sorting.
class BatchFilterModel final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit BatchFilterModel(BatchTableModel* rows, QObject* parent = nullptr);

    // Shows only the rows with a column that contains text, ignoring case; all for "".
    void setFilterText(const QString& text);
    bool isFiltering() const { return !filterText_.isEmpty(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const BatchTableModel* rows_;
    QString filterText_;
};

} // namespace paginox
