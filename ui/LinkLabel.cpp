#include <paginox/LinkLabel.h>
#include <paginox/control_design.h>

#include <QDesktopServices>
#include <QMouseEvent>

namespace paginox {

LinkLabel::LinkLabel(const QString& text, const QUrl& address, QWidget* parent)
    : QLabel(text, parent), address_(address), fullText_(text) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(address_.toString());
    showPointerOver(false);
}

void LinkLabel::showPointerOver(bool over) {
    if (!over) {
        // The theme's link colour, followed when the theme changes.
        setForegroundRole(QPalette::Link);
        return;
    }
    QPalette red = palette();
    red.setColor(QPalette::WindowText, linkRed);
    setPalette(red);
    setForegroundRole(QPalette::WindowText);
}

void LinkLabel::showFittingText() {
    setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width()));
}

void LinkLabel::enterEvent(QEnterEvent*) {
    showPointerOver(true);
}

void LinkLabel::leaveEvent(QEvent*) {
    showPointerOver(false);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes the label receive the release.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    // While the button is held, Qt reports no leave or enter; follow the pointer here.
    showPointerOver(rect().contains(event->position().toPoint()));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool opens = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (opens)
        QDesktopServices::openUrl(address_);
}

void LinkLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFittingText();
}

void LinkLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showFittingText();
}

} // namespace paginox
