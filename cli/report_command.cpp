#include "report_command.h"

#include "operand_reading.h"
#include "progress_line.h"
#include "terminal_text.h"

#include <build_settings.h>
#include <paginox/report_writing.h>
#include <paginox/translation.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <csignal>
#include <future>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace paginox {

namespace {

std::atomic<bool> stopAsked{false};

// A report decodes the preview of every file into a buffer of a megabyte or more. glibc maps
// each such buffer afresh and gives it back when freed, so that every one is paid for again in
// page faults (on a virtual machine, a third of the report's time). Kept in the heap, they are
// reused; the command ends with its report, so what the heap keeps is held no longer.
void keepLargeBuffersForReuse() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

extern "C" void askToStop(int) {
    stopAsked = true;
}

// Ctrl+C or a TERM stops the report where it is, so that its half-written file is removed; a
// second one ends the program at once.
class StopOnSignals {
public:
    StopOnSignals() {
        stopAsked = false;
        struct sigaction action {};
        action.sa_handler = askToStop;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInterrupt_);
        sigaction(SIGTERM, &action, &previousTerminate_);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &previousInterrupt_, nullptr);
        sigaction(SIGTERM, &previousTerminate_, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

QString fromBytes(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void say(std::ostream& err, const QString& text) {
    const QByteArray line = terminalSafe(QStringLiteral("paginox-desk: ") + text).toUtf8();
    err.write(line.constData(), std::streamsize(line.size())) << '\n';
}

// The job as the cover names it: the folder's or file's name, or each operand's.
QString jobTitle(const std::vector<std::string>& operands) {
    QStringList names;
    for (const std::string& operand : operands) {
        const QFileInfo info(QFile::decodeName(operand.c_str()));
        const QString name =
            info.isDir() ? QDir(info.absoluteFilePath()).dirName() : info.fileName();
        names += name.isEmpty() ? info.absoluteFilePath() : name;
    }
    return names.join(QStringLiteral(", "));
}

// The report draws text, which needs a GUI application object and its fonts; it runs on the
// offscreen platform, so that no display is needed.
std::unique_ptr<QGuiApplication> reportApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "paginox-desk";
    static char* argv[] = {name, nullptr};
    // Qt's notes on its surroundings (a missing runtime folder) say nothing of the report.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    installTranslation(*app, QLocale::system().uiLanguages());
    return app;
}

// Each file's page is made (its texts, its preview decoded and scaled down) on worker threads,
// while the files after it are still being read; the pages keep the order they were asked in.
class PagesInMaking {
public:
    explicit PagesInMaking(int jobs) {
        pool_.setMaxThreadCount(jobs < 1 ? QThread::idealThreadCount() : jobs);
    }
    ~PagesInMaking() { pool_.clear(); }
    PagesInMaking(const PagesInMaking&) = delete;
    PagesInMaking& operator=(const PagesInMaking&) = delete;

    void add(std::function<ReportFile()> make) {
        auto task = std::make_shared<std::packaged_task<ReportFile()>>(std::move(make));
        pages_.push_back(task->get_future());
        pool_.start([task] { (*task)(); });
    }

    std::vector<ReportFile> take() {
        std::vector<ReportFile> files;
        files.reserve(pages_.size());
        for (std::future<ReportFile>& page : pages_)
            files.push_back(page.get());
        pages_.clear();
        return files;
    }

private:
    std::vector<std::future<ReportFile>> pages_;
    QThreadPool pool_;
};

} // namespace

int runReport(const CommandLineRequest& request, const PrintProfile& profile, std::ostream& err,
              Terminals terminals) {
    keepLargeBuffersForReuse();
    const std::unique_ptr<QGuiApplication> app = reportApplication();
    const StopOnSignals stopOnSignals;
    const QString out = QFile::decodeName(request.reportPath.c_str());
    int status = 0;
    PagesInMaking pages(request.jobs);
    std::optional<ProgressLine> progress;
    std::size_t documentsRead = 0;
    const auto counted = [&](std::size_t documents) {
        if (terminals.err && documents > 1)
            progress.emplace(err, documents);
    };
    const auto report = [&](OperandResult& result) {
        if (stopAsked)
            return false;
        const QString name = fromBytes(result.printedName);
        if (const auto* note = std::get_if<OperandNote>(&result.outcome)) {
            if (progress)
                progress->clear();
            say(err, fromBytes(result.path) + QStringLiteral(": ") + fromBytes(note->text));
        } else if (const auto* failure = std::get_if<InspectionFailure>(&result.outcome)) {
            if (progress)
                progress->clear();
            say(err, fromBytes(result.path) + QStringLiteral(": ") + fromBytes(failure->reason));
            status = 1;
            // A file among the job's that cannot be read has its page, saying why.
            if (result.document)
                pages.add([name, reason = fromBytes(failure->reason)] {
                    return unreadableReportFile(name, reason);
                });
        } else {
            // The details, previews and all, are moved: copied, they cost the reading thread.
            pages.add([name, facts = std::get<DocumentFacts>(result.outcome),
                       details = std::move(result.details), &profile] {
                return reportFile(name, facts, details ? &*details : nullptr, profile);
            });
        }
        if (progress && result.document)
            progress->show(++documentsRead);
        return true;
    };
    readOperands(request.operands, request.jobs, true, counted, report, PreviewImages::Kept);
    progress.reset();
    if (stopAsked) {
        say(err, reportStoppedText(out));
        return 1;
    }
    const std::vector<ReportFile> files = pages.take();
    const ReportJob job{jobTitle(request.operands), QDateTime::currentDateTime(),
                        QString::fromUtf8(settings::longVersion)};
    if (terminals.err && files.size() > 1)
        progress.emplace(err, files.size() * 2);
    const ReportOutcome outcome =
        writeReport(out, job, files, reportPageSize(), [&](std::size_t done) {
            if (progress)
                progress->show(done);
            return !stopAsked;
        });
    progress.reset();
    if (outcome.end != ReportOutcome::End::Written) {
        say(err, outcome.error);
        return 1;
    }
    return status;
}

} // namespace paginox
