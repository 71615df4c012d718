#pragma once

#include <QStyledItemDelegate>

namespace paginox {

// Draws the rows of a batch window's table, those that could not be read in the warning colour
// of the table's palette, readable in light and dark themes alike.
class UnreadableRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace paginox
