/*
 * Builds a small fixed-size window that shows what was read about a document: its release, edition
 * and build. The constructor sets up the frame, then the labels and button, then the click and
 * menu bindings, and the later steps rely on the earlier ones because controls are found again by
 * object name. No control is kept in a member. showReading and showReason rewrite the same labels,
 * and the copy handler takes whatever texts they hold at that moment.
 */
#include <paginox/FittedLabel.h>
#include <paginox/LinkLabel.h>
#include <paginox/Window1.h>
#include <paginox/control_design.h>
#include <paginox/menu_items.h>
#include <paginox/result_texts.h>

#include <build_settings.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace paginox {

namespace {
// Every control is placed by fixed coordinates inside this area, so a smaller size would clip
// them: the button reaches x 252 and y 131.
constexpr QSize contentSize(280, 150);
} // namespace

// Layout must come first, since it makes the central widget that CreateControls fills, and
// _CreateControls0 can only connect a button that already exists. show comes last, so the window
// appears complete.
Window1::Window1(QMenuBar* applicationMenuBar, MenuBarPlacement placement)
    : applicationMenuBar_(applicationMenuBar) {
    Layout(placement);
    CreateControls();
    _CreateControls0();
    AddMenuHandlers();
    show();
}

void Window1::Layout(MenuBarPlacement placement) {
    if (placement == MenuBarPlacement::PerWindow)
        setMenuBar(menuBarSharing(applicationMenuBar_));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing deletes the window, so it must be created with new, and a plain pointer to it is
    // stale once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Documents dropped here are taken in by the application.
    setAcceptDrops(true);
    // Made without a parent because setCentralWidget takes ownership.
    auto* content = new QWidget;
    content->setFixedSize(contentSize);
    setCentralWidget(content);
    // The window is exactly its menu bar (if any) above the fixed content.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Window1::CreateControls() {
    QWidget* content = centralWidget();

    auto* close = new QPushButton(tr("閉じる"), content);
    // The object name is the key PushButton2() searches by; changing one without the other makes
    // the accessor return null. The same holds for each named control below.
    close->setObjectName(QStringLiteral("PushButton2"));
    close->setGeometry(183, 111, 69, 20);
    close->setFont(designFont(12));
    close->setAutoDefault(false);

    designLabel(new QLabel(QStringLiteral("Paginox Desk"), content), QStringLiteral("StaticText1"),
                {20, 10, 240, 20}, designFont(12), Qt::AlignLeft);
    designLabel(new QLabel(QStringLiteral("Adobe InDesign CS3"), content),
                QStringLiteral("StaticText2"), {104, 42, 161, 20}, designFont(12), Qt::AlignLeft);
    designLabel(new QLabel(QStringLiteral("Macintosh Edition"), content),
                QStringLiteral("StaticText3"), {105, 61, 137, 18}, designFont(10), Qt::AlignLeft);
    const QString website = QString::fromUtf8(settings::websiteAddress);
    auto* link = new LinkLabel(website, QUrl(website), content);
    designLabel(link, QStringLiteral("StaticText4"), {20, 114, 151, 20}, designFont(12),
                Qt::AlignLeft);
    link->setAccessibleDescription(tr("ウェブサイトをブラウザで開きます"));
    // The kind and the build stand whole, smaller where they are wider than the line.
    designLabel(new FittedLabel(QStringLiteral("サブバージョン不明"), content),
                QStringLiteral("StaticText5"), {105, 82, 160, 25}, designFont(14),
                Qt::AlignHCenter);
    // A screen reader says what each answer is.
    StaticText2()->setAccessibleDescription(tr("リリース"));
    StaticText3()->setAccessibleDescription(tr("エディション"));
    StaticText5()->setAccessibleDescription(tr("ビルド"));

    auto* fileName = new QLabel(tr("ファイル名"), content);
    designLabel(fileName, QStringLiteral("Label1"), {183, 12, 91, 20}, QGuiApplication::font(),
                Qt::AlignLeft);
    // Holds the file name for Copy; never shown.
    fileName->setVisible(false);
    fileName->setEnabled(false);

    auto* canvas = new QLabel(content);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(34, 42, 64, 64);
    canvas->setAlignment(Qt::AlignCenter);
    canvas->setFocusPolicy(Qt::NoFocus);

    // Tab goes along the bottom line, from the link to the button, which has the focus first.
    setTabOrder(link, close);
    // Qt remembers this choice while the window is still hidden and applies it when the window
    // becomes active.
    close->setFocus();
}

void Window1::_CreateControls0() {
    connect(PushButton2(), &QPushButton::clicked, this, &Window1::PushButton2_Action);
}

// Both lambdas hold a bare this, so they must not run after the window is deleted.
void Window1::AddMenuHandlers() {
    bindMenuHandler(this, QStringLiteral("clcopy"), [this] { return _clcopy_Action(); });
    bindEnableHandler(this, [this] { Event_EnableMenuItems(); });
}

// A copy made in this state gives the file name, the waiting text and two empty columns.
void Window1::showReading() {
    StaticText2()->setText(displayedResultText(readingText));
    StaticText3()->clear();
    StaticText5()->clear();
}

void Window1::showReason(const QString& reason) {
    QLabel* label = StaticText3();
    // Joins the edition and build lines into one box, with the right edge taken from the release
    // line. From (105, 61, 137, 18) and (105, 82, 160, 25) it comes to x 105, y 61, width 264 -
    // 105 + 1 = 160 and height 46. A second call finds the same box again.
    const QRect below = label->geometry().united(StaticText5()->geometry());
    label->setGeometry(below.x(), below.y(), StaticText2()->geometry().right() - below.x() + 1,
                       below.height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(reason);
    // The box has a fixed height, so the tooltip carries the whole reason when it is too long to
    // fit.
    label->setToolTip(reason);
    label->setAccessibleDescription(tr("理由"));
    // The enlarged label now covers the build line, whose text would show through it.
    StaticText5()->clear();
}

QPushButton* Window1::PushButton2() const {
    return findChild<QPushButton*>(QStringLiteral("PushButton2"));
}

QLabel* Window1::StaticText1() const {
    return findChild<QLabel*>(QStringLiteral("StaticText1"));
}

QLabel* Window1::StaticText2() const {
    return findChild<QLabel*>(QStringLiteral("StaticText2"));
}

QLabel* Window1::StaticText3() const {
    return findChild<QLabel*>(QStringLiteral("StaticText3"));
}

LinkLabel* Window1::StaticText4() const {
    return findChild<LinkLabel*>(QStringLiteral("StaticText4"));
}

QLabel* Window1::StaticText5() const {
    return findChild<QLabel*>(QStringLiteral("StaticText5"));
}

QLabel* Window1::Label1() const {
    return findChild<QLabel*>(QStringLiteral("Label1"));
}

QLabel* Window1::Canvas1() const {
    return findChild<QLabel*>(QStringLiteral("Canvas1"));
}

// Searches the application's menu bar even when the window has a bar of its own. Callers must
// allow for null.
QAction* Window1::clcopy() const {
    return findMenuItem(applicationMenuBar_, QStringLiteral("clcopy"));
}

void Window1::Event_EnableMenuItems() {
    if (QAction* copy = clcopy())
        copy->setEnabled(true);
}

// Joins four fields with tabs and keeps empty ones, so each value stays in its column. After
// showReason the third column holds the reason instead of the edition.
bool Window1::_clcopy_Action() {
    const QStringList fields{Label1()->text(), StaticText2()->text(), StaticText3()->text(),
                             StaticText5()->text()};
    QGuiApplication::clipboard()->setText(fields.join(QLatin1Char('\t')));
    return false;
}

// WA_DeleteOnClose makes this the end of the window; Qt defers the deletion, so the button can
// finish its click signal first.
void Window1::PushButton2_Action() {
    // The button's own window, which is the frontmost one whenever its button can be clicked.
    close();
}

} // namespace paginox
