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

        QPointer<Window1> reading;
        QStringList freshWindow;
        QTimer::singleShot(0, [&] {
            reading = windowTitled("long.indd");
            if (!reading)
                return;
            freshWindow = resultShownIn(reading);
            // Kept after closing, so that the test can see what it shows.
            reading->setAttribute(Qt::WA_DeleteOnClose, false);
            (closeTheWindowBeingFilled ? reading.data() : other.data())->close();
        });
        App()->VersionCheck(writeLongDocument(directory, "long.indd"));

        QVERIFY2(reading, "the document was read without a yield");
        QCOMPARE(resultShownIn(reading), resultShown ? cs4Result : freshWindow);
        delete reading;
    }

    // Quit ends the program: this comes last.
    void quitEndsTheReadingAndTheProgramAtOnce() {
        TemporaryDirectory directory;
        QCoreApplication::postEvent(App(),
                                    new QFileOpenEvent(writeLongDocument(directory, "long.indd")));

        QPointer<Window1> reading;
        QStringList freshWindow;
        QTimer::singleShot(0, [&] {
            reading = windowTitled("long.indd");
            if (!reading)
                return;
            freshWindow = resultShownIn(reading);
            reading->setAttribute(Qt::WA_DeleteOnClose, false);
            findMenuItem(Menu(), QStringLiteral("FileQuit"))->trigger();
        });
        // Returns once the program has ended its event loop.
        QCOMPARE(QCoreApplication::exec(), 0);

        QVERIFY2(reading, "the document was read without a yield");
        QCOMPARE(resultShownIn(reading), freshWindow);
        delete reading;
    }
};

int main(int argc, char** argv) {
    return paginox::testing::runInDesktopProgram<ReadingCancelledTest>(argc, argv);
}

#include "test_reading_cancelled.moc"
