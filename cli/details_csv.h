#pragma once

#include <paginox/document_details.h>
#include <paginox/print_profile.h>

#include <QStringList>

namespace paginox {

// The columns --csv --details adds after the export's: creator_tool, xmp_created, xmp_modified
// (the export's own modified is the file's), opens_in, older_releases (the export to ask the
// sender for), fonts, fonts_missing, fonts_packaged (faces), font_families,
// font_families_missing, links, links_missing, links_changed, previews, first_build, pages,
// preflight_errors, preflight_warnings, preflight_unknown, twin (its path), twin_save.
QStringList detailsCsvHeader();

// A document's details in those columns: texts as the XMP writes them, counts of the faces,
// font families, links and previews, of those missing here, of the links changed since they
// were placed and of the faces in the package, and the oldest build of the save history, the
// counts of the profile's verdict and the checks it could not make.
QStringList detailsCsvFields(const DocumentDetails& details, const PrintProfile& profile = {});

} // namespace paginox
