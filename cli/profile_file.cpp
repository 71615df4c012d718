#include "profile_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <utility>

namespace paginox {

namespace {

// The line of a byte offset, from 1.
int lineAt(const QByteArray& bytes, qsizetype offset) {
    return int(bytes.left(offset).count('\n')) + 1;
}

// The line where the object names the key: its first appearance as a JSON string.
int lineOfKey(const QByteArray& bytes, const QString& key) {
    const qsizetype at = bytes.indexOf(
        QJsonDocument(QJsonObject{{key, 0}}).toJson(QJsonDocument::Compact).mid(1).chopped(3));
    return at < 0 ? 1 : lineAt(bytes, at);
}

ProfileFileError errorAt(const std::string& path, int line, const std::string& reason) {
    return {"profile '" + path + "', line " + std::to_string(line) + ": " + reason};
}

} // namespace

std::variant<PrintProfile, ProfileFileError> readProfileFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return ProfileFileError{"profile '" + path + "': " + file.errorString().toStdString()};
    // A profile is a handful of lines; anything much longer is not one.
    const QByteArray bytes = file.read(64 * 1024);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return errorAt(path, lineAt(bytes, parseError.offset),
                       parseError.errorString().toStdString());
    if (!document.isObject())
        return errorAt(path, 1, "a JSON object is needed, such as {\"minPpi\": 300}");
    PrintProfile profile;
    // The object's keys come sorted; the error told is the one on the earliest line.
    std::optional<std::pair<int, std::string>> first;
    const QJsonObject settings = document.object();
    for (auto setting = settings.begin(); setting != settings.end(); ++setting) {
        const QJsonValue value = setting.value();
        // Neither a number nor a text: refused as the setting's wrong kind of value.
        const ProfileValue given = value.isDouble()   ? ProfileValue(value.toDouble())
                                   : value.isString() ? ProfileValue(value.toString().toStdString())
                                                      : ProfileValue(std::string());
        if (auto reason = setProfileValue(profile, setting.key().toStdString(), given)) {
            const int line = lineOfKey(bytes, setting.key());
            if (!first || line < first->first)
                first.emplace(line, std::move(*reason));
        }
    }
    if (first)
        return errorAt(path, first->first, first->second);
    return profile;
}

} // namespace paginox
