#pragma once

#include <paginox/report_file.h>
#include <paginox/report_writing.h>

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>

class QProgressDialog;
class QThread;
class QWidget;

namespace paginox {

// Writes a job's report from a window: asks where (File ▸ Save Report…), then gathers each
// file's part and writes the PDF on a thread of its own, while a progress dialog beside the
// window counts the files and Stop (or Escape) ends it without leaving a file. A report that
// could not be written, or was stopped, says so in a message beside the window.
class ReportSaving final : public QObject {
    Q_OBJECT
public:
    // Gives the index-th file of the job, on one of the report's threads, several at once; may
    // read the file, asking carryOn between its pieces.
    using FileAt =
        std::function<ReportFile(std::size_t index, const std::function<bool()>& carryOn)>;

    // Asks the user where to save the report of fileCount files; starts writing it there unless
    // the user cancels. Returns the saving, a child of window, or null when cancelled.
    static ReportSaving* askAndStart(QWidget* window, const QString& jobTitle,
                                     std::size_t fileCount, FileAt fileAt);

    ReportSaving(QWidget* window, QString out, const QString& jobTitle, std::size_t fileCount,
                 FileAt fileAt);
    // Stops the report, which leaves no file, and waits for its thread.
    ~ReportSaving() override;

    QProgressDialog* progress() const { return progress_; }
    void stop();

signals:
    // The report is written, failed or was stopped; the saving deletes itself afterwards.
    void finished(const paginox::ReportOutcome& outcome);

private:
    void run();
    void showDone(std::size_t done);
    void end(const ReportOutcome& outcome);

    QPointer<QWidget> window_;
    const QString out_;
    const ReportJob job_;
    const std::size_t fileCount_;
    const FileAt fileAt_;
    std::atomic<bool> stopAsked_{false};
    QProgressDialog* progress_ = nullptr;
    QThread* thread_ = nullptr;
};

} // namespace paginox
