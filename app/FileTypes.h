#pragma once

#include <QStringList>

namespace paginox::FileTypes {

// Every file of a job the program reads, known by its extension: documents, templates, IDML
// packages, snippets, InCopy stories, INX files, books and libraries.
inline constexpr char jobFilePatterns[] = "*.indd *.indt *.idml *.idms *.icml *.inx *.indb *.indl";

// Shows the open dialog filtered to the InDesign files, with a second filter for all files.
// Returns the chosen files' paths, none when the user cancels.
QStringList chooseDocuments();

} // namespace paginox::FileTypes
