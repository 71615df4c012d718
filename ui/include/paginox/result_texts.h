#pragma once

#include <paginox/inspection.h>

#include <QString>

#include <string>

namespace paginox {

// What a result window shows while its document is being read.
inline constexpr char readingText[] = "読み込み中…";

// The text a result window shows for a result label (UTF-8): each of the program's own result
// texts in the user's language; any other text (release and edition names, builds) as it is.
QString displayedResultText(const std::string& label);

// A reason the reader gives for a document it could not read ("cannot be read: " and the
// system's text for the error) in the user's language; the system's text stays as it is.
QString displayedReason(const std::string& reason);

// Why a file is not what its name says, in the user's language ("designmap.xml は暗号化されて
// います", "designmap.xml is encrypted"); the XML parser's and the zip library's own words stay as
// they are.
QString displayedNotAsNamedReason(const NotWhatItsNameSays& reason);

} // namespace paginox
