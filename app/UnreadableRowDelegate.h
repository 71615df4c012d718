#pragma once

#include <QStyledItemDelegate>

namespace paginox {

// The text colour of a row that could not be read: red, as light or dark as the palette's own
// text, so that it stays readable on the palette's base in light and dark themes alike.
QColor unreadableTextColour(const QPalette& palette);

// Draws the rows of a batch window's table, those that could not be read in
// unreadableTextColour of the table's palette.
class UnreadableRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace paginox
