#pragma once

#include <QLabel>

namespace paginox {

// One line of text that loses its middle, "…" in its place, where it is wider than the label,
// so that a file name keeps its start and its extension. The whole text is in its tooltip and
// is what a screen reader reads.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

    // As wide as a few letters at least: the label yields its width to the others.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString fullText_;
};

} // namespace paginox
