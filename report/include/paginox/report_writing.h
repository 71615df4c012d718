#pragma once

#include <paginox/report_file.h>

#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <functional>
#include <vector>

namespace paginox {

// What the cover says of the job besides its files.
struct ReportJob {
    QString title; // the job's folder or file name
    QDateTime checked;
    QString version; // of this program
};

// A4, or US Letter where the locale measures in inches and pounds.
QPageSize reportPageSize(const QLocale& locale = QLocale());

struct ReportOutcome {
    enum class End { Written, Stopped, Failed };
    End end = End::Written;
    QString error; // why the report was not written, in the user's language
};

// What a report stopped before it was whole says: that out was not written.
QString reportStoppedText(const QString& out);

// Writes the report of a job's files, in their order, to out as a PDF: a cover with the job's
// summary, a table of contents where there are several files, then a page or more for each file.
// The PDF is written beside out and takes its place only when whole, so that a failed or
// stopped report leaves no file and an earlier file at out as it was. carryOn is asked before
// each file is laid out and drawn (with the number of files done out of twice their count, as
// each is laid out and then drawn); the report stops when it returns false.
ReportOutcome writeReport(const QString& out, const ReportJob& job,
                          const std::vector<ReportFile>& files, const QPageSize& pageSize,
                          const std::function<bool(std::size_t done)>& carryOn = {});

} // namespace paginox
