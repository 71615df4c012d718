#pragma once

#include <paginox/report_file.h>

#include <QString>

#include <vector>

namespace paginox {

struct SummaryLine {
    QString text;
    bool warning = false; // something missing or wrong
};

// The cover's summary of a job, a line for each: its files by kind ("12 files: 8 documents, 4
// IDML packages"), the release that opens them all, and what is missing or could not be read.
std::vector<SummaryLine> jobSummary(const std::vector<ReportFile>& files);

} // namespace paginox
