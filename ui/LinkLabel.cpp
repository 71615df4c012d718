#include <paginox/LinkLabel.h>
#include <paginox/control_design.h>

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace paginox {

namespace {

// A link to assistive technology (a QLabel is static text), which it can press.
class AccessibleLinkLabel final : public QAccessibleWidget {
public:
    explicit AccessibleLinkLabel(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<LinkLabel*>(widget())->open();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* accessibleLinkLabel(const QString&, QObject* object) {
    if (auto* link = qobject_cast<LinkLabel*>(object))
        return new AccessibleLinkLabel(link);
    return nullptr;
}

bool opensLink(const QKeyEvent* event) {
    const int key = event->key();
    return event->modifiers() == Qt::NoModifier &&
           (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

} // namespace

LinkLabel::LinkLabel(const QString& text, const QUrl& address, QWidget* parent)
    : QLabel(text, parent), address_(address), fullText_(text) {
    // Qt keeps each factory once.
    QAccessible::installFactory(accessibleLinkLabel);
    setCursor(Qt::PointingHandCursor);
    setToolTip(address_.toString());
    setFocusPolicy(Qt::StrongFocus);
    // The name stays whole where the text is shortened.
    setAccessibleName(fullText_);
    showPointerOver(false);
}

void LinkLabel::open() const {
    QDesktopServices::openUrl(address_);
}

bool LinkLabel::event(QEvent* event) {
    // A focused link takes the keys that open it before the window's shortcuts for them.
    if (event->type() == QEvent::ShortcutOverride && opensLink(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    if (opensLink(event))
        open();
    else
        QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus frame is drawn around the text, which may be narrower than the label.
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    const QSize textSize(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
    frame.rect = QStyle::alignedRect(layoutDirection(), alignment(), textSize, contentsRect())
                     .adjusted(-2, -1, 2, 1) &
                 rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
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
        open();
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
