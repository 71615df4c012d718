#pragma once

#include <QLabel>
#include <QUrl>

namespace paginox {

// A label that opens an address: in the theme's link colour, red while the pointer is over it,
// with a pointing hand. The address opens when the mouse button is pressed and released over
// the label. A text too long for the label is cut short with an ellipsis; the tooltip always
// holds the full address. Tab reaches it, Space or Return opens it, and assistive technology
// sees a link named by its full text that it can press.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, const QUrl& address, QWidget* parent);
    QUrl address() const { return address_; }
    // The text before any shortening.
    QString fullText() const { return fullText_; }
    void open() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPointerOver(bool over);
    void showFittingText();

    const QUrl address_;
    const QString fullText_;
    bool pressed_ = false;
};

} // namespace paginox
