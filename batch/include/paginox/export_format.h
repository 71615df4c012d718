#pragma once

#include <paginox/inspection.h>

#include <QStringList>

class QFileInfo;

namespace paginox {

// The word scripts read for the edition: "macintosh", "windows", or empty when not known.
QString platformName(Edition edition);

// The word scripts read for the kind: "document", "idml", ...
QString kindText(FileKind kind);

// The columns of the export: path, name, release, edition, build, major, minor, platform,
// size, modified, complete, kind.
QStringList exportHeader();

// A document's export fields: the result labels, the facts (empty where absent), the size in
// bytes and the time of the last change in ISO 8601 (UTC) from file, and "true" or "false" for
// whether the document lies whole in its file, and the kind.
QStringList exportFields(const QFileInfo& file, const QString& name, const DocumentFacts& facts);
// The same with the release, edition and build as a window shows them, in its language.
QStringList exportFields(const QFileInfo& file, const QString& name, const DocumentFacts& facts,
                         const QStringList& shownLabels);

// A document that could not be read: its reason stands in the release column.
QStringList exportFields(const QFileInfo& file, const QString& name, const QString& reason);

} // namespace paginox
