#include "FileTypes.h"

#include <QFileDialog>

namespace paginox::FileTypes {

QString chooseDocument() {
    const QString filter =
        QStringLiteral("%1 (%2)").arg(QLatin1String(indd), QLatin1String(inddExtension));
    return QFileDialog::getOpenFileName(nullptr, QString(), QString(), filter);
}

} // namespace paginox::FileTypes
