#include "desktop_program_test.h"
#include "desktop_test_support.h"
#include "document_builder.h"

#include "Class1.h"
#include "Menu.h"

#include <paginox/Window1.h>
#include <paginox/menu_items.h>

#include <QFileOpenEvent>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <functional>

using namespace paginox;
using paginox::testing::DocumentBuilder;
using paginox::testing::scanStart;
using paginox::testing::settle;
using paginox::testing::shownWindows;
using paginox::testing::TemporaryDirectory;

namespace {

// A CS4 document of 8 MiB holding no build record before its end: the scan reads it block
// after block and yields in between, thousands of times.
QString writeLongDocument(const TemporaryDirectory& directory, const char* name) {
    const std::size_t size = 8u << 20;
    const DocumentBuilder document = DocumentBuilder::bigEndian(6)
                                         .put(scanStart, std::string(size - scanStart - 200, 'x'))
                                         .buildRecord(size - 150, 0x00, "6.0.6.622");
    return QString::fromStdString(document.writeTo(directory.path(), name).string());
}

// What the window being filled shows.
QStringList resultShownIn(const Window1* window) {
    return {window->StaticText2()->text(), window->StaticText3()->text(),
            window->StaticText5()->text()};
}

const QStringList cs4Result{"Adobe InDesign CS4", "Macintosh Edition", "6.0.6.622"};

// The window of the document being read; it is created before the first yield.
Window1* windowTitled(const QString& title) {
    for (Window1* window : shownWindows<Window1>())
        if (window->windowTitle() == title)
            return window;
    return nullptr;
}

// The window of long.indd as the reading's first yield finds it: what it showed then, and the
// window itself, kept after it is closed so that the test can see what it shows in the end.
struct WindowBeingFilled {
    QPointer<Window1> window;
    QStringList shownFirst;
};

// At the reading's first yield, notes the window being filled and then does what the user does.
void atFirstYield(WindowBeingFilled& seen, std::function<void()> userAction) {
    QTimer::singleShot(0, [&seen, userAction = std::move(userAction)] {
        seen.window = windowTitled("long.indd");
        if (!seen.window)
            return;
        seen.shownFirst = resultShownIn(seen.window);
        seen.window->setAttribute(Qt::WA_DeleteOnClose, false);
        userAction();
    });
}

} // namespace

class ReadingCancelledTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        qDeleteAll(shownWindows<QWidget>());
        settle();
    }

    void closingAResultWindowEndsOnlyItsOwnReading_data() {
        QTest::addColumn<bool>("closeTheWindowBeingFilled");
        QTest::addColumn<bool>("resultShown");
        QTest::newRow("the window of the document being read") << true << false;
        QTest::newRow("another result window") << false << true;
    }
    void closingAResultWindowEndsOnlyItsOwnReading() {
        QFETCH(bool, closeTheWindowBeingFilled);
        QFETCH(bool, resultShown);
        TemporaryDirectory directory;
        App()->VersionCheck(QString::fromStdString(
            DocumentBuilder::bigEndian(5).writeTo(directory.path(), "other.indd").string()));
        const QPointer<Window1> other = windowTitled("other.indd");
        QVERIFY(other);

        WindowBeingFilled reading;
        atFirstYield(reading, [&] {
            (closeTheWindowBeingFilled ? reading.window.data() : other.data())->close();
        });
        App()->VersionCheck(writeLongDocument(directory, "long.indd"));

        QVERIFY2(reading.window, "the document was read without a yield");
        QCOMPARE(resultShownIn(reading.window), resultShown ? cs4Result : reading.shownFirst);
        delete reading.window;
    }

    // Quit ends the program: this comes last.
    void quitEndsTheReadingAndTheProgramAtOnce() {
        TemporaryDirectory directory;
        QCoreApplication::postEvent(App(),
                                    new QFileOpenEvent(writeLongDocument(directory, "long.indd")));

        WindowBeingFilled reading;
        atFirstYield(reading, [] { findMenuItem(Menu(), QStringLiteral("FileQuit"))->trigger(); });
        // Returns once the program has ended its event loop.
        QCOMPARE(QCoreApplication::exec(), 0);

        QVERIFY2(reading.window, "the document was read without a yield");
        QCOMPARE(resultShownIn(reading.window), reading.shownFirst);
        delete reading.window;
    }
};

int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<ReadingCancelledTest>(argc, argv);
}

#include "test_reading_cancelled.moc"
