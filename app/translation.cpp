/*
 * Decides from the first UI language whether the English texts are loaded over the source texts.
 */
#include "translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace paginox {

bool wantsEnglish(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return false;
    const QString& preferred = uiLanguages.first();
    // The separator is part of the test so that other codes beginning with "ja" still get English.
    return !(preferred == QLatin1String("C") || preferred == QLatin1String("POSIX") ||
             preferred == QLatin1String("ja") || preferred.startsWith(QLatin1String("ja-")) ||
             preferred.startsWith(QLatin1String("ja_")));
}

void installTranslation(QCoreApplication& app, const QStringList& uiLanguages) {
    if (!wantsEnglish(uiLanguages))
        return;
    // The application owns the translator, which must outlive its installation.
    auto* english = new QTranslator(&app);
    if (english->load(QStringLiteral(":/i18n/paginox-desk_en.qm")))
        QCoreApplication::installTranslator(english);
}

} // namespace paginox
