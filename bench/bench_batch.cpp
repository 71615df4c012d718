// Measures the command line and the batch window on a tree of 10,000 documents against cat over
// the same files, and the batch window's first row, event-loop blocking and peak memory; prints
// each figure with PASS or FAIL against its target. Linux only: it reads /proc/self for memory.

#include "bench_support.h"
#include "document_builder.h"

#include "BatchTableModel.h"
#include "BatchWindow.h"
#include "Class1.h"
#include "Menu.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace paginox::bench;

using paginox::testing::DocumentBuilder;
using paginox::testing::TemporaryDirectory;
namespace fs = std::filesystem;

constexpr int documentCount = 10000;
constexpr int repetitions = 3;
constexpr std::size_t smallest = 20 * 1000;
constexpr std::size_t largest = 2 * 1000 * 1000;

// 10,000 documents in 10 folders of 10 subfolders, sizes spread evenly on a log scale from
// 20 KB to 2 MB, majors 3 to 21 in both byte orders, each with a build record somewhere in it.
std::vector<std::string> writeTree(const fs::path& top) {
    std::mt19937_64 random(20240501);
    std::string filler(largest, '\0');
    for (char& byte : filler)
        byte = char(random());
    std::uniform_real_distribution<double> logSize(std::log(double(smallest)),
                                                   std::log(double(largest)));
    std::vector<std::string> paths;
    for (int i = 0; i < documentCount; ++i) {
        const fs::path folder =
            top / ("job " + std::to_string(i / 1000)) / ("part " + std::to_string(i / 100 % 10));
        fs::create_directories(folder);
        const auto size = std::size_t(std::exp(logSize(random)));
        const int major = 3 + i % 19;
        auto builder = i % 2 ? DocumentBuilder::bigEndian(std::uint8_t(major))
                             : DocumentBuilder::littleEndian(std::uint8_t(major));
        builder.put(48, std::string_view(filler).substr(0, size - 48));
        const std::size_t offset = 41000 + random() % (size > 42000 ? size - 42000 : 1);
        const std::string build = std::to_string(major) + ".0.0." + std::to_string(i % 900 + 10);
        if (major <= 9)
            builder.buildRecord(offset, std::uint8_t(i % 2), build);
        else
            builder.taggedBuild(offset, std::uint8_t(i % 2), build);
        paths.push_back(builder.writeTo(folder, "document " + std::to_string(i) + ".indd"));
    }
    return paths;
}

struct WindowRun {
    double allRows = 0;  // seconds until every row is in the table
    double firstRow = 0; // seconds until the first row is
    double blocked = 0;  // the longest the event loop was late, in seconds
};

// Opens a batch window on the tree and runs the event loop until its reading ends, with a
// timer every 5 ms that records how late it comes.
WindowRun readInWindow(const fs::path& tree) {
    WindowRun result;
    QElapsedTimer clock;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    qint64 lastTick = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        result.blocked = std::max(result.blocked, double(now - lastTick) / 1e9 - 0.005);
        lastTick = now;
    });
    QEventLoop loop;
    clock.start();
    ticker.start();
    auto* window = new paginox::BatchWindow(QString::fromStdString(tree.string()), paginox::Menu(),
                                            paginox::App()->menuBarPlacement());
    window->show();
    QObject::connect(&window->rows(), &QAbstractItemModel::rowsInserted, [&] {
        if (result.firstRow == 0)
            result.firstRow = double(clock.nsecsElapsed()) / 1e9;
    });
    QObject::connect(window, &paginox::BatchWindow::readingFinished, &loop, &QEventLoop::quit);
    loop.exec();
    result.allRows = double(clock.nsecsElapsed()) / 1e9;
    if (window->rows().rowCount() != documentCount)
        throw std::runtime_error("the batch window did not list every document");
    delete window;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        TemporaryDirectory dir;
        const fs::path tree = dir.path() / "jobs";
        std::cout << "Paginox Desk batch benchmark, 10,000 documents in " << tree.string()
                  << std::endl;
        const std::vector<std::string> paths = writeTree(tree);
        std::vector<std::string> cat = {"cat"};
        cat.insert(cat.end(), paths.begin(), paths.end());
        const std::vector<std::string> desk = {PAGINOX_DESK_EXECUTABLE, "--print", tree.string()};
        const std::vector<std::string> oneJob = {PAGINOX_DESK_EXECUTABLE, "--print", "--jobs", "1",
                                                 tree.string()};
        if (run(cat) != 0 || run(desk) != 0) // also brings the files into the page cache
            throw std::runtime_error("cat or the --print call failed");

        // The fastest of several runs of each, taken in turns: the least disturbed by the rest
        // of the machine.
        double catTime = 1e9, deskTime = 1e9, oneJobTime = 1e9;
        for (int i = 0; i < repetitions; ++i) {
            catTime = std::min(catTime, secondsOf([&] { run(cat); }));
            deskTime = std::min(deskTime, secondsOf([&] { run(desk); }));
            oneJobTime = std::min(oneJobTime, secondsOf([&] { run(oneJob); }));
        }
        bool pass = report(format("command line, default jobs: %.3f s, cat %.3f s, ratio %.2f "
                                  "(target at most 0.7)",
                                  deskTime, catTime, deskTime / catTime),
                           deskTime <= 0.7 * catTime);
        pass = report(format("command line, default jobs: %.3f s, --jobs 1 %.3f s, ratio %.2f "
                             "(target at most 0.6)",
                             deskTime, oneJobTime, deskTime / oneJobTime),
                      deskTime <= 0.6 * oneJobTime) &&
               pass;

        paginox::Class1 app(argc, argv);
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak
        WindowRun best{1e9, 1e9, 1e9};
        for (int i = 0; i < repetitions; ++i) {
            const WindowRun window = readInWindow(tree);
            std::cout << format("  batch window run %.0f: all rows %.3f s, first row %.3f s", i + 1,
                                window.allRows, window.firstRow)
                      << format(", event loop blocked at most %.1f ms", window.blocked * 1000)
                      << std::endl;
            best.allRows = std::min(best.allRows, window.allRows);
            best.firstRow = std::min(best.firstRow, window.firstRow);
            best.blocked = std::min(best.blocked, window.blocked);
        }
        const std::uint64_t peak = procValue("/proc/self/status", "VmHWM:");
        pass = report(format("batch window: all rows %.3f s, command line %.3f s, ratio %.2f "
                             "(target at most 1.5)",
                             best.allRows, deskTime, best.allRows / deskTime),
                      best.allRows <= 1.5 * deskTime) &&
               pass;
        pass = report(format("batch window: first row after %.0f ms (target at most 200 ms)",
                             best.firstRow * 1000),
                      best.firstRow <= 0.2) &&
               pass;
        pass = report(format("batch window: event loop blocked at most %.1f ms (target at most "
                             "50 ms)",
                             best.blocked * 1000),
                      best.blocked <= 0.05) &&
               pass;
        pass = report("batch window: peak resident memory of the process " +
                          std::to_string(peak / 1024) + " MiB (target at most 150 MB)",
                      peak * 1024 <= 150u * 1000 * 1000) &&
               pass;
        return pass ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "benchmark failed: " << e.what() << std::endl;
        return 2;
    }
}
