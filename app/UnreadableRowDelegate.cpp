#include "UnreadableRowDelegate.h"

#include "BatchTableModel.h"

#include <QPalette>

namespace paginox {

QColor unreadableTextColour(const QPalette& palette) {
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor red(230, 0, 0);
    // Half red, half the text: dark red on light bases, a light red on dark ones.
    const auto mix = [](int own, int pure) { return (own + pure) / 2; };
    return QColor(mix(text.red(), red.red()), mix(text.green(), red.green()),
                  mix(text.blue(), red.blue()));
}

void UnreadableRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(BatchTableModel::UnreadableRole).toBool())
        option->palette.setColor(QPalette::Text, unreadableTextColour(option->palette));
}

} // namespace paginox
