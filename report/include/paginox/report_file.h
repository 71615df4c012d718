#pragma once

#include <paginox/details_texts.h>
#include <paginox/document_details.h>
#include <paginox/inspection.h>
#include <paginox/preflight_texts.h>
#include <paginox/print_profile.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace paginox {

// What the report keeps of one file of a job: the texts the details window shows and the first
// page's preview, small enough that a thousand of them wait in memory for the report's layout.
struct ReportFile {
    QString name; // as the job names it: the file's name, or its path below the job's folder
    // Why the file could not be read; empty when it was.
    QString failure;
    DocumentFacts facts;
    DetailsTexts texts;
    // The print profile's verdict, as the windows say it; nothing judged without details.
    PreflightTexts preflight;
    // The oldest release that opens the file, as opensInField finds it.
    std::optional<std::string> opensIn;
    // The first page's preview as JPEG bytes, at most 300 ppi where the report prints it; empty
    // where the file holds none, and the release's picture (labelsFor) stands in its place.
    QByteArray preview;
};

// Where the report prints a preview: at most this large, in points.
inline constexpr double previewWidthPoints = 150;
inline constexpr double previewHeightPoints = 200;

// A file that was read, with its details when they could be read, judged by the profile.
ReportFile reportFile(const QString& name, const DocumentFacts& facts,
                      const DocumentDetails* details, const PrintProfile& profile);

// A file that could not be read, and why.
ReportFile unreadableReportFile(const QString& name, const QString& reason);

// Something missing or wrong in the file: a missing font or link, a preflight error or
// warning, a cut-short file, an unreadable XMP, or the file itself unreadable.
bool hasFindings(const ReportFile& file);

} // namespace paginox
