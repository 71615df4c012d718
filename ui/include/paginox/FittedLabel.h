#pragma once

#include <QLabel>

namespace paginox {

// A one-line label of fixed size whose text always stands whole: a text wider than the label
// is drawn in a smaller size of its font, as small as it takes, down to a size still read.
class FittedLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The font the text is drawn in: the label's own, or a smaller size of it.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace paginox
