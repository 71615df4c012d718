/*
 * Builds the JSON object of a document's details. detailsJson fills it by calling one converter
 * for each nested structure, and listOf runs such a converter over a vector, keeping its order.
 * Small helpers turn absent values into null, so a key stays in the object even when there is
 * nothing to say. The platform of a build and the preflight part come from platformOrNull and
 * preflightJson, and no state is kept between calls.
 */
#include "details_json.h"

#include "json_line.h"
#include "preflight_json.h"

#include <paginox/opens_in.h>
#include <paginox/result_labels.h>

#include <QJsonArray>

namespace paginox {

namespace {

// Only an absent text becomes null: one that is present but empty is written as "". The overload
// for plain strings differs, as there an empty text is null too.
QJsonValue textOrNull(const std::optional<std::string>& text) {
    return text ? QJsonValue(QString::fromStdString(*text)) : QJsonValue();
}

// The XMP leaves a field empty where it does not write it.
QJsonValue textOrNull(const std::string& text) {
    return text.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(text));
}

// A view need not end in a zero byte, so its size has to go along with its pointer.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Keeps three states apart: true, false and null for not known. Testing the optional alone would
// turn a known false into true.
QJsonValue boolOrNull(const std::optional<bool>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

// Paths are bytes; invalid UTF-8 in them becomes U+FFFD.
QJsonValue pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Zero and negative numbers count as not given: a width of 0 gives null, a width of 256 gives 256.
QJsonValue numberOrNull(int number) {
    return number > 0 ? QJsonValue(number) : QJsonValue();
}

QJsonObject buildJson(const SavedBuild& saved) {
    return {{"build", QString::fromStdString(saved.build)},
            {"release", QString::fromStdString(releaseOf(saved))},
            {"edition", QString::fromStdString(editionLabel(saved.edition))},
            {"platform", platformOrNull(saved.edition)}};
}

QJsonObject eventJson(const HistoryEvent& event) {
    return {{"action", textOrNull(event.action)},
            {"when", textOrNull(event.when)},
            {"agent", textOrNull(event.agent)}};
}

// Null means that nothing is known about the sender's machine, which differs from "missing", a
// definite answer.
QJsonValue atSenderOf(const std::optional<FontAtSender>& atSender) {
    if (!atSender)
        return QJsonValue();
    switch (*atSender) {
    case FontAtSender::Installed:
        return "installed";
    case FontAtSender::Substituted:
        return "substituted";
    // Leaves the switch for the return below it, so that every path through the function gives a
    // value.
    case FontAtSender::Missing:
        break;
    }
    return "missing";
}

QJsonObject fontJson(const FontUse& font) {
    return {{"name", textOrNull(font.name)},         {"family", textOrNull(font.family)},
            {"face", textOrNull(font.face)},         {"type", textOrNull(font.type)},
            {"file", textOrNull(font.file)},         {"installed", boolOrNull(font.installed)},
            {"packaged", boolOrNull(font.packaged)}, {"atSender", atSenderOf(font.atSender)}};
}

QJsonValue familyHereOf(const std::optional<FamilyHere>& here) {
    if (!here)
        return QJsonValue();
    switch (*here) {
    case FamilyHere::Installed:
        return "installed";
    case FamilyHere::PartlyInstalled:
        return "partly installed";
    case FamilyHere::InPackage:
        return "in the package";
    case FamilyHere::Missing:
        break;
    }
    return "missing";
}

QJsonValue familyAtSenderOf(const std::optional<FamilyAtSender>& atSender) {
    if (!atSender)
        return QJsonValue();
    switch (*atSender) {
    case FamilyAtSender::Installed:
        return "installed";
    case FamilyAtSender::PartlyInstalled:
        return "partly installed";
    case FamilyAtSender::Substituted:
        return "substituted";
    case FamilyAtSender::Missing:
        break;
    }
    return "missing";
}

// A face inside its family's object. It leaves out the family, which the enclosing object names,
// and also the file and the sender's state that fontJson writes.
QJsonObject familyFaceJson(const FontUse& font) {
    return {{"name", textOrNull(font.name)},
            {"face", textOrNull(font.face)},
            {"type", textOrNull(font.type)},
            {"installed", boolOrNull(font.installed)},
            {"packaged", boolOrNull(font.packaged)}};
}

// Declared ahead of its definition because familyJson needs it for its faces. Item is deduced from
// both the vector and the converter, so the two must agree on the type.
template <typename Item>
QJsonArray listOf(const std::vector<Item>& items, QJsonObject (*toJson)(const Item&));

QJsonObject familyJson(const FontFamily& family) {
    return {{"family", QString::fromStdString(family.name)},
            {"faces", listOf(family.faces, familyFaceJson)},
            {"here", familyHereOf(family.here)},
            {"atSender", familyAtSenderOf(family.atSender)}};
}

// "found" is the path of the file or null, while "lookedIn" is a list in either case, empty when
// no place was recorded. "embedded" is a plain flag and cannot be null.
QJsonObject linkJson(const LinkedFile& link) {
    QJsonArray lookedIn;
    for (const std::filesystem::path& place : link.lookedIn)
        lookedIn.append(pathText(place));
    return {{"url", QString::fromStdString(link.url)},
            {"found", link.found ? pathText(*link.found) : QJsonValue()},
            {"lookedIn", lookedIn},
            {"changed", boolOrNull(link.changed)},
            {"embedded", link.embedded}};
}

QJsonValue olderReleasesJson(const std::optional<OlderReleaseRoute>& route) {
    if (!route)
        return QJsonValue();
    const QString format = QString::fromStdString(route->exportFormat);
    const QString opensIn = QString::fromStdString(route->opensIn);
    // The advice repeats the two values as a sentence for people. Both go into a single arg call,
    // which replaces %1 and %2 in one pass; with two chained calls, a "%2" inside the first text
    // would be replaced as well.
    return QJsonObject{{"export", format},
                       {"opensIn", opensIn},
                       {"advice", QStringLiteral("Ask the sender for an %1 export: it opens in %2 "
                                                 "and later releases.")
                                      .arg(format, opensIn)}};
}

QJsonObject previewJson(const PagePreview& preview) {
    return {{"page", numberOrNull(preview.page)},
            {"format", textOrNull(preview.format)},
            {"width", numberOrNull(preview.width)},
            {"height", numberOrNull(preview.height)}};
}

QJsonValue twinJson(const std::optional<Twin>& twin) {
    if (!twin)
        return QJsonValue();
    // "sameSave" is true for TwinSave::Same alone, so false covers every other state; "save"
    // carries the name that tells those apart.
    return QJsonObject{{"path", pathText(twin->path)},
                       {"kind", fromView(kindName(twin->kind))},
                       {"sameSave", twin->save == TwinSave::Same},
                       {"save", fromView(twinSaveName(twin->save))}};
}

template <typename Item>
QJsonArray listOf(const std::vector<Item>& items, QJsonObject (*toJson)(const Item&)) {
    QJsonArray list;
    for (const Item& item : items)
        list.append(toJson(item));
    return list;
}

} // namespace

// The page count is written as it stands when present, even if it is 0, unlike the numbers of a
// preview. "fontFamilies" and "listedOnly" share one converter and so have the same shape. The
// profile affects only "preflight"; everything else depends on the details alone.
QJsonObject detailsJson(const DocumentDetails& details, const PrintProfile& profile) {
    const XmpDetails& xmp = details.xmp;
    return QJsonObject{
        {"creatorTool", textOrNull(xmp.creatorTool)},
        {"created", textOrNull(xmp.created)},
        {"modified", textOrNull(xmp.modified)},
        {"opensIn", textOrNull(details.opensIn)},
        {"olderReleases", olderReleasesJson(details.olderReleases)},
        {"pages", details.pages ? QJsonValue(*details.pages) : QJsonValue()},
        {"completeness", fromView(describe(details.completeness))},
        {"builds", listOf(details.builds, buildJson)},
        {"history", listOf(xmp.history, eventJson)},
        {"fontFamilies", listOf(details.fontFamilies, familyJson)},
        {"fonts", listOf(xmp.fonts, fontJson)},
        {"listedOnly", listOf(details.listedOnlyFamilies, familyJson)},
        {"links", listOf(xmp.links, linkJson)},
        {"previews", listOf(xmp.previews, previewJson)},
        {"twin", twinJson(details.twin)},
        {"error", textOrNull(xmp.error)},
        {"preflight", preflightJson(details.print, profile)},
    };
}

} // namespace paginox
