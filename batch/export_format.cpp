/*
 * Turns an inspected file into a row of texts for export, with one column order shared by the
 * header and the rows. One overload derives the labels from the facts and passes them to the next,
 * which takes labels already made; the last builds a row for a file that has only a reason. Values
 * that are not known become empty strings, so the columns stay aligned.
 */
#include <paginox/export_format.h>

#include <paginox/result_labels.h>

#include <QDateTime>
#include <QFileInfo>

namespace paginox {

namespace {

QString numberOrEmpty(const std::optional<int>& number) {
    return number ? QString::number(*number) : QString();
}

QString sizeOf(const QFileInfo& file) {
    return file.exists() ? QString::number(file.size()) : QString();
}

QString modifiedOf(const QFileInfo& file) {
    // Converted to UTC, so the text does not depend on the machine's time zone.
    return file.exists() ? file.lastModified().toUTC().toString(Qt::ISODate) : QString();
}

// Empty for a file that is no document.
QString completeOrEmpty(const std::optional<bool>& complete) {
    if (!complete)
        return QString();
    return *complete ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString kindText(FileKind kind) {
    const std::string_view name = kindName(kind);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString platformName(Edition edition) {
    switch (edition) {
    case Edition::Macintosh:
        return QStringLiteral("macintosh");
    case Edition::Windows:
        return QStringLiteral("windows");
    // Neither of these names a platform, so the column stays empty.
    case Edition::Unknown:
    case Edition::NotUnderstood:
        break;
    }
    return QString();
}

QStringList exportHeader() {
    // The order here must match both row builders below: a column added or moved in one place has
    // to change in all three.
    return {QStringLiteral("path"),     QStringLiteral("name"),     QStringLiteral("release"),
            QStringLiteral("edition"),  QStringLiteral("build"),    QStringLiteral("major"),
            QStringLiteral("minor"),    QStringLiteral("platform"), QStringLiteral("size"),
            QStringLiteral("modified"), QStringLiteral("complete"), QStringLiteral("kind")};
}

QStringList exportFields(const QFileInfo& file, const QString& name, const DocumentFacts& facts) {
    const ResultLabels labels = labelsFor(facts);
    // A file that is not what its name says tells why in the edition's place, as its result
    // window does.
    const std::string edition =
        facts.notWhatItsNameSays ? reasonText(*facts.notWhatItsNameSays) : labels.edition;
    return exportFields(file, name, facts,
                        {QString::fromStdString(labels.release), QString::fromStdString(edition),
                         QString::fromStdString(labels.build)});
}

QStringList exportFields(const QFileInfo& file, const QString& name, const DocumentFacts& facts,
                         const QStringList& shownLabels) {
    // value() gives an empty string for a missing index, so a list with fewer than three labels
    // still yields a full row.
    return {file.filePath(),
            name,
            shownLabels.value(0),
            shownLabels.value(1),
            shownLabels.value(2),
            numberOrEmpty(facts.major),
            numberOrEmpty(facts.minor),
            platformName(facts.edition),
            sizeOf(file),
            modifiedOf(file),
            completeOrEmpty(facts.complete),
            kindText(facts.kind)};
}

QStringList exportFields(const QFileInfo& file, const QString& name, const QString& reason) {
    // The reason takes the release column. Size and modification time are still filled in if the
    // file exists, while the columns that need facts stay empty.
    return {file.filePath(), name,      reason,       QString(),        QString(), QString(),
            QString(),       QString(), sizeOf(file), modifiedOf(file), QString(), QString()};
}

} // namespace paginox
