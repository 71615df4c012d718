// The details window on the largest real document, offscreen: the time from Ctrl+I in the
// document's result window to the details window filled and drawn, the fastest of several runs,
// with PASS or FAIL against its target. The documents' folder may be given as the argument.

#include "bench_support.h"

#include "Class1.h"
#include "DetailsReading.h"
#include "menu_routing.h"

#include <paginox/DetailsWindow.h>
#include <paginox/Window1.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThreadPool>

#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;
using paginox::bench::format;
using paginox::bench::report;

namespace {

constexpr int repetitions = 10;
constexpr double targetMilliseconds = 100;

fs::path largestDocument(const fs::path& folder) {
    fs::path largest;
    std::uintmax_t largestSize = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".indd" && entry.file_size() > largestSize) {
            largest = entry.path();
            largestSize = entry.file_size();
        }
    if (largest.empty())
        throw std::runtime_error("no document in " + folder.string());
    return largest;
}

template <class Window> Window* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Milliseconds from Ctrl+I in the result window to the details window filled and drawn.
double detailsAfterCtrlI(paginox::Window1* result) {
    result->activateWindow();
    if (!QTest::qWaitForWindowActive(result))
        throw std::runtime_error("the result window did not come to the front");
    // Offscreen, closing the last run's details window brings no other window to the front, so
    // the menu is brought up to date here as a desktop's activation would, Ctrl+I included.
    paginox::updateMenuItems();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(result, Qt::Key_I, Qt::ControlModifier);
    auto* details = shownWindow<paginox::DetailsWindow>();
    if (!details)
        throw std::runtime_error("Ctrl+I opened no details window");
    if (!details->isFilled()) {
        QEventLoop loop;
        QObject::connect(details, &paginox::DetailsWindow::filled, &loop, &QEventLoop::quit);
        loop.exec();
    }
    details->repaint();
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    delete details;
    paginox::detailsPool().waitForDone();
    return milliseconds;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        paginox::Class1 app(argc, argv, paginox::MenuBarPlacement::PerWindow);
        const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(PAGINOX_REAL_DOCUMENTS);
        const fs::path document = largestDocument(folder);
        std::cout << "Paginox Desk details window benchmark, " << document.string() << std::endl;
        app.VersionCheck(QString::fromStdString(document.string()));
        auto* result = shownWindow<paginox::Window1>();
        if (!result)
            throw std::runtime_error("the document got no result window");

        double first = 0, fastest = 1e9;
        for (int i = 0; i < repetitions; ++i) {
            const double milliseconds = detailsAfterCtrlI(result);
            if (i == 0)
                first = milliseconds;
            fastest = std::min(fastest, milliseconds);
        }
        const bool pass = report(format("details window filled %.1f ms after Ctrl+I (fastest of "
                                        "%.0f runs; first %.1f ms)",
                                        fastest, repetitions, first) +
                                     format(", target at most %.0f ms", targetMilliseconds),
                                 fastest <= targetMilliseconds);
        return pass ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "benchmark failed: " << error.what() << std::endl;
        return 2;
    }
}
