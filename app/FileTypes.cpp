/*
 * Asks for documents to open, offering the job file patterns first and all files second.
 */
#include "FileTypes.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace paginox::FileTypes {

QStringList chooseDocuments() {
    const QStringList filters{
        QCoreApplication::translate("paginox::FileTypes", "InDesign のファイル") +
            QStringLiteral(" (%1)").arg(QLatin1String(jobFilePatterns)),
        QCoreApplication::translate("paginox::FileTypes", "すべてのファイル") +
            QStringLiteral(" (*)")};
    // Qt splits the filters at the double semicolon. Cancelling gives an empty list, so callers
    // looping over it do nothing.
    return QFileDialog::getOpenFileNames(nullptr, QString(), QString(),
                                         filters.join(QStringLiteral(";;")));
}

} // namespace paginox::FileTypes
