/*
 * Writes a report to a chosen PDF on a thread of its own while the window stays usable.
 * askAndStart asks for the path; run reads the files with a pool of readers, then draws the
 * report; end shows trouble, emits finished and deletes the object. Worker code reaches the
 * progress dialog only through queued calls, and stopping is a flag that both reading and drawing
 * look at.
 */
#include <paginox/ReportSaving.h>

#include <build_settings.h>

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>

namespace paginox {

ReportSaving* ReportSaving::askAndStart(QWidget* window, const QString& jobTitle,
                                        std::size_t fileCount, FileAt fileAt) {
    // A title of cover.v2.pdf suggests cover.v2-レポート.pdf, as only the last suffix is dropped.
    const QString suggested =
        QDir::home().filePath(QFileInfo(jobTitle).completeBaseName() + tr("-レポート.pdf"));
    const QString out = QFileDialog::getSaveFileName(window, tr("レポートを保存"), suggested,
                                                     QStringLiteral("PDF (*.pdf)"));
    if (out.isEmpty())
        return nullptr;
    return new ReportSaving(window, out, jobTitle, fileCount, std::move(fileAt));
}

ReportSaving::ReportSaving(QWidget* window, QString out, const QString& jobTitle,
                           std::size_t fileCount, FileAt fileAt)
    : QObject(window), window_(window),
      out_(std::move(out)), job_{jobTitle, QDateTime::currentDateTime(),
                                 QString::fromUtf8(settings::longVersion)},
      fileCount_(fileCount), fileAt_(std::move(fileAt)) {
    setObjectName(QStringLiteral("reportSaving"));
    // Reading a file counts one step and drawing goes on from fileCount_: with 4 files the bar
    // runs to 12 and drawing starts from 4. The maximum is at least 1, since a range of 0 to 0
    // would show a busy bar.
    progress_ = new QProgressDialog(tr("レポートを書いています…"), tr("中止"), 0,
                                    int(std::max<std::size_t>(fileCount_ * 3, 1)), window);
    progress_->setObjectName(QStringLiteral("reportProgress"));
    progress_->setWindowTitle(tr("レポートを保存"));
    // The window stays in use while the report is written.
    progress_->setWindowModality(Qt::NonModal);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, &ReportSaving::stop);
    thread_ = QThread::create([this] { run(); });
    thread_->start();
}

ReportSaving::~ReportSaving() {
    // The thread uses this object's members, so it must be over before they go.
    stop();
    thread_->wait();
    delete thread_;
}

void ReportSaving::stop() {
    stopAsked_ = true;
}

void ReportSaving::run() {
    const auto carryOn = [this] { return !stopAsked_; };
    // The files are read several at once, one per core; the report is drawn after, in order.
    std::vector<ReportFile> files(fileCount_);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> read{0};
    QThreadPool readers;
    readers.setMaxThreadCount(QThread::idealThreadCount());
    for (int reader = 0; reader < readers.maxThreadCount(); ++reader)
        readers.start([&] {
            // next++ hands each index to one reader, so each writes its own elements and files
            // needs no lock; fileAt_ may run on several threads at once.
            for (std::size_t i = next++; i < fileCount_ && carryOn(); i = next++) {
                files[i] = fileAt_(i, carryOn);
                QMetaObject::invokeMethod(
                    this, [this, done = ++read] { showDone(done); }, Qt::QueuedConnection);
            }
        });
    // The readers hold references to files, next and read, which must outlive them.
    readers.waitForDone();
    ReportOutcome outcome;
    if (stopAsked_)
        outcome = {ReportOutcome::End::Stopped, reportStoppedText(out_)};
    else
        outcome = writeReport(out_, job_, files, reportPageSize(), [this](std::size_t done) {
            QMetaObject::invokeMethod(
                this, [this, done] { showDone(fileCount_ + done); }, Qt::QueuedConnection);
            return !stopAsked_.load();
        });
    // Queued after all the progress calls, so end runs last.
    QMetaObject::invokeMethod(
        this, [this, outcome] { end(outcome); }, Qt::QueuedConnection);
}

void ReportSaving::showDone(std::size_t done) {
    // The readers' counts may arrive out of turn; the bar never steps back.
    const int value = int(std::min<std::size_t>(done, std::size_t(progress_->maximum())));
    progress_->setValue(std::max(value, progress_->value()));
}

void ReportSaving::end(const ReportOutcome& outcome) {
    // run queues this call just before it returns, so the thread may still be winding up.
    thread_->wait();
    progress_->hide();
    progress_->deleteLater();
    if (outcome.end != ReportOutcome::End::Written && window_) {
        auto* box = new QMessageBox(QMessageBox::Warning, tr("レポートを保存"), outcome.error,
                                    QMessageBox::Ok, window_);
        box->setObjectName(QStringLiteral("reportMessage"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    emit finished(outcome);
    deleteLater();
}

} // namespace paginox
