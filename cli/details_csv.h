#pragma once

#include <paginox/document_details.h>

#include <QStringList>

namespace paginox {

// The columns --csv --details adds after the export's: creator_tool, xmp_created, xmp_modified
// (the export's own modified is the file's), opens_in, fonts, fonts_missing, links,
// links_missing, previews, first_build.
QStringList detailsCsvHeader();

// A document's details in those columns: texts as the XMP writes them, counts of the fonts,
// links and previews and of those missing here, and the oldest build of the save history.
QStringList detailsCsvFields(const DocumentDetails& details);

} // namespace paginox
