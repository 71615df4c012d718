/*
 * Recolours the text of unreadable rows as the table prepares to draw them.
 */
#include "UnreadableRowDelegate.h"

#include "BatchTableModel.h"

#include <paginox/control_design.h>

#include <QPalette>

namespace paginox {

void UnreadableRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    // Runs first, since it may set the model's own foreground colour over ours.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(BatchTableModel::UnreadableRole).toBool())
        option->palette.setColor(QPalette::Text, warningTextColour(option->palette));
}

} // namespace paginox
