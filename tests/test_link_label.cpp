/*
 * Checks a clickable link label from the outside: its colours, its shortened text, and the ways a
 * user can open its address. Synthetic events go straight to the label, and the tests then read
 * back its palette, its text or the list of URLs a catcher has collected. Nearly every check
 * follows the event at once, so the label has to react synchronously. Only the tests that depend
 * on layout show the window and wait for it.
 */
#include "desktop_test_support.h"

#include <paginox/LinkLabel.h>
#include <paginox/control_design.h>

#include <QAccessible>
#include <QEnterEvent>
#include <QtTest>

using paginox::LinkLabel;
using paginox::testing::UrlCatcher;

namespace {

// Shared by all the tests. Its scheme is the one the URL catchers are constructed with, so the two
// have to change together.
const QUrl address(QStringLiteral("https://www.zelmont.example/"));

// The colour the label draws its text in.
QColor shownColour(const QLabel& label) {
    // Asks for the label's own foreground role, so the check holds whichever palette role the
    // label draws with.
    return label.palette().color(label.foregroundRole());
}

QColor themeLinkColour(const QWidget& widget) {
    return widget.palette().color(QPalette::Link);
}

// Delivers the event directly, so the result doesn't depend on where the real cursor is.
void pointerEnters(QWidget* widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(widget, &enter);
}

void pointerLeaves(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

// In each test the window is declared before the label, so the label is destroyed first. In the
// opposite order the window would delete a child that lives on the stack.
class LinkLabelTest : public QObject {
    Q_OBJECT

private slots:
    void takesTheThemesLinkColourAndTurnsRedWhileThePointerIsOverIt() {
        QWidget window;
        QPalette theme = window.palette();
        theme.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        window.setPalette(theme);
        LinkLabel label(QStringLiteral("link"), address, &window);
        QCOMPARE(shownColour(label), QColor(0x8a, 0xb4, 0xf8));
        pointerEnters(&label);
        QCOMPARE(shownColour(label), paginox::linkRed);
        pointerLeaves(&label);
        QCOMPARE(shownColour(label), QColor(0x8a, 0xb4, 0xf8));

        // A theme changed while the program runs reaches the label too.
        theme.setColor(QPalette::Link, QColor(0x11, 0x22, 0x33));
        // The label has already been hovered and left by now, so this also fails if leaving pins
        // the old link colour on it.
        window.setPalette(theme);
        QCOMPARE(shownColour(label), QColor(0x11, 0x22, 0x33));
    }

    void showsAPointingHandAndTheFullAddressAsItsTooltip() {
        QWidget window;
        LinkLabel label(QStringLiteral("zelmont"), address, &window);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label.toolTip(), address.toString());
    }

    void shortensATextThatDoesNotFitWithAnEllipsis_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shortened");
        // The address has 28 characters: 400 pixels leave about 14 for each, 60 only about 2.
        QTest::newRow("wide enough") << 400 << false;
        QTest::newRow("too narrow") << 60 << true;
    }

    void shortensATextThatDoesNotFitWithAnEllipsis() {
        QFETCH(int, width);
        QFETCH(bool, shortened);
        QWidget window;
        const QString text = address.toString();
        LinkLabel label(text, address, &window);
        label.setGeometry(0, 0, width, 20);
        window.show();
        // A hidden widget gets its resize event only when it is shown, so the text is not checked
        // before then.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label.fullText(), text);
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.width());
        QCOMPARE(label.text() != text, shortened);
        if (shortened) {
            QVERIFY(label.text().endsWith(QChar(0x2026)));
            // Without its last character, the ellipsis, the text must be a prefix of the full one,
            // so the cut is at the end.
            QVERIFY(text.startsWith(label.text().chopped(1)));
        }
        // A larger font shortens it afresh.
        QFont larger = label.font();
        // At this size the text must overflow even the 400 pixel row, where it fitted before.
        larger.setPixelSize(40);
        label.setFont(larger);
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.width());
        QVERIFY(label.text().endsWith(QChar(0x2026)));
    }

    void opensItsAddressOnReleaseAfterAPress() {
        UrlCatcher browser(QStringLiteral("https"));
        QWidget window;
        LinkLabel label(QStringLiteral("link"), address, &window);
        label.resize(100, 20);
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(browser.opened.isEmpty());
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(browser.opened, QList<QUrl>{address});
        // A release without a press on the label opens nothing.
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
        // Still 1 from the first click, so that release must have cleared the pressed state.
        QCOMPARE(browser.opened.size(), 1);
    }

    void dragOutTurnsBackAndAReleaseOutsideOpensNothing() {
        UrlCatcher browser(QStringLiteral("https"));
        QWidget window;
        LinkLabel label(QStringLiteral("link"), address, &window);
        label.resize(100, 20);
        pointerEnters(&label);
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
        // The label is 100 by 20, so this point is outside. No leave event is sent, so the colour
        // has to follow the move positions.
        QTest::mouseMove(&label, QPoint(300, 80));
        QCOMPARE(shownColour(label), themeLinkColour(label));
        QTest::mouseMove(&label, QPoint(20, 10));
        QCOMPARE(shownColour(label), paginox::linkRed);
        QTest::mouseMove(&label, QPoint(-40, 10));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-40, 10));
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(shownColour(label), themeLinkColour(label));

        // Dragged out and back in, the release opens it.
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(&label, QPoint(300, 80));
        QTest::mouseMove(&label, QPoint(20, 10));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(browser.opened, QList<QUrl>{address});
    }

    void tabReachesItAndSpaceOrReturnOpensIt_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void tabReachesItAndSpaceOrReturnOpensIt() {
        QFETCH(int, key);
        UrlCatcher browser(QStringLiteral("https"));
        QWidget window;
        LinkLabel label(QStringLiteral("link"), address, &window);
        QVERIFY(label.focusPolicy() & Qt::TabFocus);
        // Neither a plain letter nor the key with Control held may open the address; the one check
        // below covers both.
        QTest::keyClick(&label, Qt::Key_A);
        QTest::keyClick(&label, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(browser.opened.isEmpty());
        QTest::keyClick(&label, Qt::Key(key));
        QCOMPARE(browser.opened, QList<QUrl>{address});
    }

    void assistiveTechnologyReadsAWholeLinkAndCanPressIt() {
        UrlCatcher browser(QStringLiteral("https"));
        QWidget window;
        const QString text = address.toString();
        LinkLabel label(text, address, &window);
        label.setGeometry(0, 0, 60, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Makes sure the text really is shortened, as otherwise the name check below would prove
        // nothing.
        QVERIFY(label.text() != text);
        // Qt owns the returned interface, so it is not deleted here.
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(link);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), text);
        QVERIFY(link->state().focusable);
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(browser.opened, QList<QUrl>{address});
    }
};

// Supplies a main that creates the application object widgets need. The moc include follows
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(LinkLabelTest)
#include "test_link_label.moc"
