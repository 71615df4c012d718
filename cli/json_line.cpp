#include "json_line.h"

#include "details_json.h"

#include <paginox/export_format.h>
#include <paginox/result_labels.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace paginox {

namespace {

QJsonValue jsonNumber(const std::optional<int>& number) {
    return number ? QJsonValue(*number) : QJsonValue();
}

QJsonValue byteOrderOf(ByteOrder byteOrder) {
    return byteOrder == ByteOrder::BigEndian ? "big-endian" : "little-endian";
}

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// QJsonDocument escapes only the controls below U+0020; DEL and the C1 controls (U+0080 to
// U+009F, C2 80 to C2 9F in UTF-8) would reach a terminal that shows the line. Outside strings
// compact JSON holds none of these bytes.
QByteArray withDeleteAndC1Escaped(const QByteArray& json) {
    QByteArray escaped;
    escaped.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0;
        unsigned control = 0;
        if (byte == 0x7F)
            control = byte;
        else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F)
            control = next, ++i;
        if (control == 0) {
            escaped += char(byte);
            continue;
        }
        char text[7];
        std::snprintf(text, sizeof text, "\\u%04x", control);
        escaped += text;
    }
    return escaped;
}

} // namespace

QJsonValue platformOrNull(Edition edition) {
    const QString platform = platformName(edition);
    return platform.isEmpty() ? QJsonValue() : QJsonValue(platform);
}

QByteArray jsonLine(const QString& path, const QString& name, const DocumentFacts& facts,
                    const DocumentDetails* details, const PrintProfile& profile) {
    const ResultLabels labels = labelsFor(facts);
    // A file that is no document has no byte order, whatever its bytes say; interchange files
    // have none either.
    const bool document = facts.isDocument;
    const bool hasByteOrder = document && familyOf(facts.kind) == ReaderFamily::DocumentHeader;
    const QJsonValue major = jsonNumber(facts.major);
    QJsonObject object{
        {"path", path},
        {"name", name},
        {"release", fromText(labels.release)},
        {"edition", fromText(labels.edition)},
        {"build", fromText(labels.build)},
        {"picture", fromText(labels.picture)},
        {"kind", fromView(kindName(facts.kind))},
        {"document", document},
        {"byteOrder", hasByteOrder ? byteOrderOf(facts.byteOrder) : QJsonValue()},
        {"versionValue", major},
        {"major", major},
        {"minor", jsonNumber(facts.minor)},
        {"platform", platformOrNull(facts.edition)},
        {"complete", facts.complete ? QJsonValue(*facts.complete) : QJsonValue()},
        // Why a file is not what its name says, where its reader tells.
        {"reason", facts.notWhatItsNameSays
                       ? QJsonValue(fromText(reasonText(*facts.notWhatItsNameSays)))
                       : QJsonValue()},
    };
    if (details)
        object.insert("details", detailsJson(*details, profile));
    return withDeleteAndC1Escaped(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace paginox
