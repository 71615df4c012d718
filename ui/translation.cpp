#include <paginox/translation.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace paginox {

namespace {

void install(QCoreApplication& app, const QString& file, const QString& folder = QString()) {
    auto* translator = new QTranslator(&app);
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

bool wantsEnglish(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return false;
    const QString& preferred = uiLanguages.first();
    return !(preferred == QLatin1String("C") || preferred == QLatin1String("POSIX") ||
             preferred == QLatin1String("ja") || preferred.startsWith(QLatin1String("ja-")) ||
             preferred.startsWith(QLatin1String("ja_")));
}

void installTranslation(QCoreApplication& app, const QStringList& uiLanguages) {
    if (wantsEnglish(uiLanguages))
        install(app, QStringLiteral(":/i18n/paginox-desk_en.qm"));
    else
        // Qt's own dialogs and buttons (Open, Save, OK) in Japanese too, where Qt's
        // translations are installed; Qt's source texts are the English ones.
        install(app, QStringLiteral("qt_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace paginox
