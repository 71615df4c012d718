#pragma once

#include <QString>

namespace paginox::FileTypes {

// The one document type the program accepts: InDesign documents, known by their extension.
inline constexpr char indd[] = "indd";
inline constexpr char inddExtension[] = "*.indd";

// Shows the open dialog filtered to the document type. Returns the chosen document's path, or
// an empty text when the user cancels.
QString chooseDocument();

} // namespace paginox::FileTypes
