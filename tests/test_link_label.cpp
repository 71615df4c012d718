#include "desktop_test_support.h"

#include <paginox/LinkLabel.h>
#include <paginox/control_design.h>

#include <QEnterEvent>
#include <QtTest>

using paginox::LinkLabel;
using paginox::testing::UrlCatcher;

namespace {

const QUrl address(QStringLiteral("https://www.zelmont.example/"));

QColor textColour(const QLabel& label) {
    return label.palette().color(QPalette::WindowText);
}

void pointerEnters(QWidget* widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(widget, &enter);
}

void pointerLeaves(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

class LinkLabelTest : public QObject {
    Q_OBJECT

private slots:
    void turnsRedWhileThePointerIsOverIt() {
        QWidget window;
        LinkLabel label(QStringLiteral("link"), address, &window);
        QCOMPARE(textColour(label), paginox::linkBlue);
        pointerEnters(&label);
        QCOMPARE(textColour(label), paginox::linkRed);
        pointerLeaves(&label);
        QCOMPARE(textColour(label), paginox::linkBlue);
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
        QCOMPARE(textColour(label), paginox::linkBlue);
    }

    void dragOutTurnsBlueAndTheReleaseStillOpens() {
        UrlCatcher browser(QStringLiteral("https"));
        QWidget window;
        LinkLabel label(QStringLiteral("link"), address, &window);
        label.resize(100, 20);
        pointerEnters(&label);
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(&label, QPoint(300, 80));
        QCOMPARE(textColour(label), paginox::linkBlue);
        QTest::mouseMove(&label, QPoint(20, 10));
        QCOMPARE(textColour(label), paginox::linkRed);
        QTest::mouseMove(&label, QPoint(-40, 10));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-40, 10));
        QCOMPARE(browser.opened, QList<QUrl>{address});
        QCOMPARE(textColour(label), paginox::linkBlue);
    }
};

QTEST_MAIN(LinkLabelTest)
#include "test_link_label.moc"
