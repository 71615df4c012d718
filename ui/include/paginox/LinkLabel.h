#pragma once

#include <QLabel>
#include <QUrl>

namespace paginox {

// A label that opens an address: blue, red while the pointer is over it, and the address is
// opened when the mouse button is released after a press on the label, wherever the pointer
// then is.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, const QUrl& address, QWidget* parent);
    QUrl address() const { return address_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QUrl address_;
};

} // namespace paginox
