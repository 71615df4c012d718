#include "FileTypes.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace paginox::FileTypes {

QStringList chooseDocuments() {
    const QStringList filters{
        QStringLiteral("%1 (%2)").arg(QLatin1String(indd), QLatin1String(documentPatterns)),
        QCoreApplication::translate("paginox::FileTypes", "すべてのファイル") +
            QStringLiteral(" (*)")};
    return QFileDialog::getOpenFileNames(nullptr, QString(), QString(),
                                         filters.join(QStringLiteral(";;")));
}

} // namespace paginox::FileTypes
