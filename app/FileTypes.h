#pragma once

#include <QStringList>

namespace paginox::FileTypes {

// The one document type the program accepts: InDesign documents and templates, known by their
// extensions.
inline constexpr char indd[] = "indd";
inline constexpr char documentPatterns[] = "*.indd *.indt";

// Shows the open dialog filtered to the document type, with a second filter for all files.
// Returns the chosen files' paths, none when the user cancels.
QStringList chooseDocuments();

} // namespace paginox::FileTypes
