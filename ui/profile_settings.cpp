/*
 * Keeps a PrintProfile in QSettings, one entry for each name in profileKeys. Reading starts from a
 * default PrintProfile and overlays the stored entries, so a missing entry keeps its default. Both
 * directions share settings() and keyOf, which keeps their keys the same.
 */
#include <paginox/profile_settings.h>

#include <QSettings>

namespace paginox {

namespace {

QSettings settings() {
    return QSettings(QStringLiteral("paginox-desk"), QStringLiteral("paginox-desk"));
}

QString keyOf(std::string_view name) {
    // The length is passed because a string_view need not end in a null character.
    return QStringLiteral("printProfile/") +
           QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

PrintProfile savedProfile() {
    const QSettings saved = settings();
    PrintProfile profile;
    for (const std::string_view name : profileKeys) {
        const QVariant value = saved.value(keyOf(name));
        if (!value.isValid())
            continue;
        // Some QSettings backends return numbers as text, so the value is tried as a number first.
        // A stored "300" becomes the double 300, and what does not parse is passed on as text.
        bool isNumber = false;
        const double figure = value.toDouble(&isNumber);
        // A value set wrongly by hand leaves the default.
        setProfileValue(profile, name,
                        isNumber ? ProfileValue(figure)
                                 : ProfileValue(value.toString().toStdString()));
    }
    return profile;
}

void saveProfile(const PrintProfile& profile) {
    QSettings saved = settings();
    for (const std::string_view name : profileKeys) {
        const ProfileValue value = profileValue(profile, name);
        if (const auto* figure = std::get_if<double>(&value))
            saved.setValue(keyOf(name), *figure);
        else
            saved.setValue(keyOf(name), QString::fromStdString(std::get<std::string>(value)));
    }
}

} // namespace paginox
