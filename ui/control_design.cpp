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

QPalette whitePagePalette(QPalette base) {
    base.setColor(QPalette::Window, Qt::white);
    base.setColor(QPalette::WindowText, Qt::black);
    base.setColor(QPalette::Link, Qt::blue);
    return base;
}

void designLabel(QLabel* label, const QString& controlName, const QRect& geometry,
                 const QFont& font, Qt::Alignment alignment) {
    label->setObjectName(controlName);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
}

} // namespace paginox
