/*
 * Builds a small notice from a label and two buttons, and ties each button to a method of the
 * window: one just closes it, the other opens the website first. Both end in close(), which also
 * leads to the window's deletion, so a pointer kept elsewhere must not be used after that.
 */
#include <paginox/UpdateWin.h>

#include <build_settings.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QUrl>

namespace paginox {

UpdateWin::UpdateWin()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint),
      Label1(new QLabel(tr("新しいバージョンが公開されています。"), this)),
      PushButton1(new QPushButton(tr("また後で"), this)),
      PushButton2(new QPushButton(tr("サイトを見に行く"), this)) {
    // Because closing deletes the object, the window has to be made with new and must not live on
    // the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("ヴァージョンアップ情報"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Centres the window in the part of the screen that taskbars leave free: with 1920 by 1040
    // available from 0,0, its corner lands at 835,470.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(250, 100),
                                    QGuiApplication::primaryScreen()->availableGeometry()));

    // Fixed positions with no layout: resizing the window leaves the controls where they are.
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 15, 230, 20);

    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(160, 55, 80, 20);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &UpdateWin::PushButton1_Action);

    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(10, 55, 140, 20);
    PushButton2->setAutoDefault(false);
    // Outside a QDialog the default flag does not bring Return here from other widgets; the
    // shortcuts at the end of the constructor do that.
    PushButton2->setDefault(true);
    connect(PushButton2, &QPushButton::clicked, this, &UpdateWin::PushButton2_Action);

    PushButton1->setAccessibleDescription(tr("この知らせを閉じます"));
    PushButton2->setAccessibleDescription(
        tr("新しいバージョンのあるウェブサイトをブラウザで開きます"));
    // Tab goes from left to right.
    setTabOrder(PushButton2, PushButton1);

    // The default button answers Return wherever the focus is; there is no cancel button, so
    // Escape does nothing.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(key, this), &QShortcut::activated, PushButton2, &QPushButton::click);
}

void UpdateWin::PushButton1_Action() {
    close();
}

void UpdateWin::PushButton2_Action() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(settings::websiteAddress)));
    close();
}

} // namespace paginox
