/*
 * Builds and shows a fixed-size modal window with product details, two links and a Close button.
 * The constructor's steps depend on their order: the controls get object names, the connections
 * and the version text then find them by those names, and show() comes last. The window deletes
 * itself on closing, so callers do not own it.
 */
#include "Window2.h"

#include "Menu.h"

#include <paginox/LinkLabel.h>
#include <paginox/PictureCache.h>
#include <paginox/control_design.h>

#include <build_settings.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace paginox {

namespace {

QFont underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

QFont bold(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

// CreateControls must precede the two steps after it, which use the accessors' results directly.
Window2::Window2() {
    Layout();
    CreateControls();
    _CreateControls0();
    Event_Open();
    show();
}

void Window2::Layout() {
    // Flags and modality are set while the window is hidden; a change of modality would not take
    // effect on a visible one until it is shown again.
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // Documents dropped here are taken in by the application.
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("Paginox Desk"));
    setFixedSize(300, 180);
    // White whatever the theme, so its texts keep their dark design colours too.
    setPalette(whitePagePalette(palette()));
    setAutoFillBackground(true);
    // Needs the fixed size set above. On a free area of 1920 by 1080 at the origin the centres are
    // (959, 539) and (149, 89), so the window goes to (810, 450).
    move(screen()->availableGeometry().center() - rect().center());
}

void Window2::CreateControls() {
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("PushButton1"));
    close->setGeometry(216, 150, 69, 20);
    close->setFont(designFont(12));
    close->setAutoDefault(false);

    const QString website = QString::fromUtf8(settings::websiteAddress);
    // Only the shown text loses a closing slash; the link's target keeps the address as set.
    QString shownWebsite = website;
    if (shownWebsite.endsWith(QLatin1Char('/')))
        shownWebsite.chop(1);
    auto* websiteLink = new LinkLabel(shownWebsite, QUrl(website), this);
    designLabel(websiteLink, QStringLiteral("StaticText1"), {20, 117, 210, 20},
                underlined(designFont(11)), Qt::AlignLeft);
    websiteLink->setAccessibleDescription(tr("ウェブサイトをブラウザで開きます"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Canvas1"));
    logo->setGeometry(65, 9, 170, 65);
    logo->setAlignment(Qt::AlignCenter);
    logo->setFocusPolicy(Qt::NoFocus);
    showPicture(logo, zelmontPicture);

    // One string is both text and target, so the label shows the mailto: prefix too.
    const QString mail = QStringLiteral("mailto:") + QString::fromUtf8(settings::emailAddress);
    auto* mailLink = new LinkLabel(mail, QUrl(mail), this);
    designLabel(mailLink, QStringLiteral("StaticText2"), {20, 147, 150, 20},
                underlined(designFont(11)), Qt::AlignLeft);
    mailLink->setAccessibleDescription(tr("メールソフトでメールを書きます"));
    designLabel(new QLabel(QStringLiteral("Paginox Desk"), this), QStringLiteral("StaticText3"),
                {20, 80, 157, 25}, bold(designFont(12)), Qt::AlignLeft);
    // This version text is never seen: Event_Open replaces it before the window is shown.
    designLabel(new QLabel(QStringLiteral("Ver.1.20"), this), QStringLiteral("StaticText5"),
                {195, 83, 90, 22}, designFont(12), Qt::AlignLeft);

    // Tab goes down the links to the button, which has the focus first, so that Return closes.
    setTabOrder(websiteLink, mailLink);
    // Continues the chain from the call before, so the pairs must stay in this order.
    setTabOrder(mailLink, close);
    close->setFocus();
}

void Window2::_CreateControls0() {
    connect(PushButton1(), &QPushButton::clicked, this, &Window2::PushButton1_Action);
    // The window is modal and has no menu bar: File ▸ Close reaches it only as its own item.
    addAction(closeItem());
    // Escape and Return dismiss the window, wherever the focus is.
    for (const auto key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                &Window2::PushButton1_Action);
}

void Window2::Event_Open() {
    StaticText5()->setText(QStringLiteral("Ver. ") + QString::fromUtf8(settings::longVersion));
}

// The button and the Escape, Return and Enter shortcuts all end here; closing also deletes the
// window.
void Window2::PushButton1_Action() {
    close();
}

// The accessors search the children by object name at each call, so a name changed in
// CreateControls must change here too.
QPushButton* Window2::PushButton1() const {
    return findChild<QPushButton*>(QStringLiteral("PushButton1"));
}

LinkLabel* Window2::StaticText1() const {
    return findChild<LinkLabel*>(QStringLiteral("StaticText1"));
}

QLabel* Window2::Canvas1() const {
    return findChild<QLabel*>(QStringLiteral("Canvas1"));
}

LinkLabel* Window2::StaticText2() const {
    return findChild<LinkLabel*>(QStringLiteral("StaticText2"));
}

QLabel* Window2::StaticText3() const {
    return findChild<QLabel*>(QStringLiteral("StaticText3"));
}

QLabel* Window2::StaticText5() const {
    return findChild<QLabel*>(QStringLiteral("StaticText5"));
}

// A closed window can remain among the top-level widgets until its deletion, so only a visible one
// is reused. A new one shows itself from its constructor.
class Window2* Window2() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<class Window2*>(window); about && about->isVisible())
            return about;
    return new class Window2;
}

} // namespace paginox
