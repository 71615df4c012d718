#include <paginox/control_design.h>

#include <QLabel>
#include <QPalette>

namespace paginox {

QFont designFont(int pixelSize) {
    QFont font(QStringLiteral("Osaka"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

void setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

void designLabel(QLabel* label, const QString& controlName, const QRect& geometry,
                 const QFont& font, Qt::Alignment alignment, const QColor& colour) {
    label->setObjectName(controlName);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(label, colour);
}

} // namespace paginox
