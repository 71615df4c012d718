#include <paginox/LinkLabel.h>
#include <paginox/control_design.h>

#include <QDesktopServices>
#include <QMouseEvent>

namespace paginox {

LinkLabel::LinkLabel(const QString& text, const QUrl& address, QWidget* parent)
    : QLabel(text, parent), address_(address) {
    setTextColour(this, linkBlue);
}

void LinkLabel::enterEvent(QEnterEvent*) {
    setTextColour(this, linkRed);
}

void LinkLabel::leaveEvent(QEvent*) {
    setTextColour(this, linkBlue);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes the label receive the release.
    event->accept();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    // While the button is held, Qt reports no leave or enter; follow the pointer here.
    setTextColour(this, rect().contains(event->position().toPoint()) ? linkRed : linkBlue);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent*) {
    QDesktopServices::openUrl(address_);
}

} // namespace paginox
