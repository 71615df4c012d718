#include "details_json.h"

#include <paginox/export_format.h>
#include <paginox/opens_in.h>
#include <paginox/result_labels.h>

#include <QJsonArray>

namespace paginox {

namespace {

QJsonValue textOrNull(const std::optional<std::string>& text) {
    return text ? QJsonValue(QString::fromStdString(*text)) : QJsonValue();
}

// The XMP leaves a field empty where it does not write it.
QJsonValue textOrNull(const std::string& text) {
    return text.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(text));
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QJsonValue numberOrNull(int number) {
    return number > 0 ? QJsonValue(number) : QJsonValue();
}

QJsonValue platformOrNull(Edition edition) {
    const QString platform = platformName(edition);
    return platform.isEmpty() ? QJsonValue() : QJsonValue(platform);
}

// The edition as the result window writes it ("Windows Edition").
QString editionText(Edition edition) {
    DocumentFacts facts;
    facts.isDocument = true;
    facts.edition = edition;
    facts.answeredBy = Answer::BuildRecords;
    return QString::fromStdString(labelsFor(facts).edition);
}

QJsonArray buildsJson(const std::vector<SavedBuild>& builds) {
    QJsonArray list;
    for (const SavedBuild& saved : builds)
        list.append(QJsonObject{{"build", QString::fromStdString(saved.build)},
                                {"release", QString::fromStdString(releaseOf(saved))},
                                {"edition", editionText(saved.edition)},
                                {"platform", platformOrNull(saved.edition)}});
    return list;
}

QJsonArray historyJson(const std::vector<HistoryEvent>& history) {
    QJsonArray list;
    for (const HistoryEvent& event : history)
        list.append(QJsonObject{{"action", textOrNull(event.action)},
                                {"when", textOrNull(event.when)},
                                {"agent", textOrNull(event.agent)}});
    return list;
}

QJsonArray fontsJson(const std::vector<FontUse>& fonts) {
    QJsonArray list;
    for (const FontUse& font : fonts)
        list.append(QJsonObject{
            {"name", textOrNull(font.name)},
            {"family", textOrNull(font.family)},
            {"face", textOrNull(font.face)},
            {"type", textOrNull(font.type)},
            {"file", textOrNull(font.file)},
            {"installed", font.installed ? QJsonValue(*font.installed) : QJsonValue()}});
    return list;
}

QJsonArray linksJson(const std::vector<LinkedFile>& links) {
    QJsonArray list;
    for (const LinkedFile& link : links) {
        // Paths are bytes; invalid UTF-8 in them becomes U+FFFD.
        const QJsonValue found =
            link.found ? QJsonValue(QString::fromStdString(link.found->string())) : QJsonValue();
        list.append(QJsonObject{{"url", QString::fromStdString(link.url)}, {"found", found}});
    }
    return list;
}

QJsonArray previewsJson(const std::vector<PagePreview>& previews) {
    QJsonArray list;
    for (const PagePreview& preview : previews)
        list.append(QJsonObject{{"page", numberOrNull(preview.page)},
                                {"format", textOrNull(preview.format)},
                                {"width", numberOrNull(preview.width)},
                                {"height", numberOrNull(preview.height)}});
    return list;
}

} // namespace

QJsonObject detailsJson(const DocumentDetails& details) {
    const XmpDetails& xmp = details.xmp;
    return QJsonObject{
        {"creatorTool", textOrNull(xmp.creatorTool)},
        {"created", textOrNull(xmp.created)},
        {"modified", textOrNull(xmp.modified)},
        {"opensIn", textOrNull(details.opensIn)},
        {"completeness", fromView(describe(details.completeness))},
        {"builds", buildsJson(details.builds)},
        {"history", historyJson(xmp.history)},
        {"fonts", fontsJson(xmp.fonts)},
        {"links", linksJson(xmp.links)},
        {"previews", previewsJson(xmp.previews)},
        {"error", textOrNull(xmp.error)},
    };
}

} // namespace paginox
