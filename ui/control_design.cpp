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

QColor warningTextColour(const QPalette& palette) {
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor red(230, 0, 0);
    // Half red, half the text: dark red on light bases, a light red on dark ones.
    const auto mix = [](int own, int pure) { return (own + pure) / 2; };
    return QColor(mix(text.red(), red.red()), mix(text.green(), red.green()),
                  mix(text.blue(), red.blue()));
}

QLabel* textLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void showAsWarning(QLabel* label, bool warn) {
    // A palette that sets nothing else leaves the label its parent's colours.
    QPalette palette;
    if (warn)
        palette.setColor(QPalette::WindowText, warningTextColour(label->palette()));
    label->setPalette(palette);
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
    const Qt::FocusPolicy focus = label->focusPolicy();
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Text that cannot be selected takes no focus, but a link keeps the focus it takes.
    label->setFocusPolicy(focus);
}

} // namespace paginox
