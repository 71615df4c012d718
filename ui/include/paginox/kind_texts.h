#pragma once

#include <paginox/file_kind.h>
#include <paginox/inspection.h>
#include <paginox/result_labels.h>

#include <QString>

namespace paginox {

// What the windows call a kind of file, in the user's language ("IDML", "スニペット", "ブック").
QString displayedKind(FileKind kind);

// A count of files of a kind: "IDML パッケージ 3 件" / "3 IDML packages"; number is n as shown
// ("1,234", or "3 / 5" of the rows a filter shows).
QString kindCountText(FileKind kind, int n, const QString& number);

// The kind before a text about the file: "IDML · 20.5(66)", "IDML · 2 ページ".
QString kindBeside(FileKind kind, const QString& text);

// The build as a result window shows it: a document's or template's build label alone; for the
// other kinds their kind beside the build ("IDML · 20.5(66)"), as their build alone would pass
// for a document's.
QString buildWithKindText(const DocumentFacts& facts, const ResultLabels& labels);

} // namespace paginox
