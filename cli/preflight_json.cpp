/*
 * Judges a document's print facts against a profile and writes the verdict as JSON together with
 * the facts. The counts, the findings and the unknown checks come from a single call of judge; the
 * pictures, colours, pages and bleed are copied from the facts, whether or not a finding concerns
 * them.
 */
#include "preflight_json.h"

#include <paginox/preflight_verdict.h>

#include <QJsonArray>

#include <cmath>

namespace paginox {

namespace {

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QJsonValue textOrNull(const std::optional<std::string>& text) {
    return text ? QJsonValue(fromText(*text)) : QJsonValue();
}

QJsonValue numberOrNull(const std::optional<double>& number) {
    return number ? QJsonValue(*number) : QJsonValue();
}

// Rounds to two decimals by way of whole hundredths: 209.996 mm becomes 20999.6, then 21000, then
// 210. Only the output is rounded, as judge gets the facts in points.
double millimetresRounded(double points) {
    return std::round(millimetres(points) * 100) / 100;
}

// A finding's value and limit can each be a number or a text, and the JSON type follows the one
// held. Anything else becomes null.
QJsonValue valueJson(const FindingValue& value) {
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* text = std::get_if<std::string>(&value))
        return fromText(*text);
    return QJsonValue();
}

// A space outside the named ones is given in the document's own words, so readers of "space" must
// expect texts beyond the fixed names.
QJsonValue spaceJson(const PlacedPicture& picture) {
    if (picture.space == PictureSpace::Unknown)
        return QJsonValue();
    if (picture.space == PictureSpace::Other)
        return fromText(picture.spaceAsRecorded);
    return fromView(nameOf(picture.space));
}

// An empty item means the finding names none, and is written as null rather than "".
QJsonObject findingJson(const PreflightFinding& finding) {
    return {{"check", fromView(nameOf(finding.check))},
            {"severity", fromView(nameOf(finding.severity))},
            {"page", textOrNull(finding.page)},
            {"item", finding.item.empty() ? QJsonValue() : QJsonValue(fromText(finding.item))},
            {"value", valueJson(finding.value)},
            {"limit", valueJson(finding.limit)}};
}

QJsonObject pictureJson(const PlacedPicture& picture) {
    return {{"item", fromText(picture.item)},
            {"page", textOrNull(picture.page)},
            {"pasteboard", picture.onPasteboard},
            {"kind", fromText(picture.kind)},
            {"link", picture.link.empty() ? QJsonValue() : QJsonValue(fromText(picture.link))},
            {"effectivePpi", numberOrNull(picture.effectivePpi)},
            {"actualPpi", numberOrNull(picture.actualPpi)},
            {"space", spaceJson(picture)}};
}

QJsonObject colourJson(const UsedColour& colour) {
    return {{"name", fromText(colour.name)},
            {"model", fromView(nameOf(colour.model))},
            {"space", fromText(colour.space)}};
}

QJsonObject pageJson(const PageSize& page) {
    return {{"page", fromText(page.page)},
            {"width", millimetresRounded(page.width)},
            {"height", millimetresRounded(page.height)}};
}

// Null and an empty list say different things: null when the facts hold no list at all, [] when
// they hold one with nothing in it.
template <typename Item>
QJsonValue listOrNull(const std::optional<std::vector<Item>>& items,
                      QJsonObject (*toJson)(const Item&)) {
    if (!items)
        return QJsonValue();
    QJsonArray list;
    for (const Item& item : *items)
        list.append(toJson(item));
    return list;
}

// The four sides are known together or not at all, so a bleed of 0 stays distinct from an unknown
// one.
QJsonValue bleedJson(const std::optional<Bleed>& bleed) {
    if (!bleed)
        return QJsonValue();
    return QJsonObject{{"top", millimetresRounded(bleed->top)},
                       {"bottom", millimetresRounded(bleed->bottom)},
                       {"inside", millimetresRounded(bleed->inside)},
                       {"outside", millimetresRounded(bleed->outside)}};
}

} // namespace

QJsonObject preflightJson(const PrintFacts& facts, const PrintProfile& profile) {
    const PreflightVerdict verdict = judge(facts, profile);
    QJsonArray unknown;
    for (const PreflightCheck check : verdict.unknown)
        unknown.append(fromView(nameOf(check)));
    QJsonArray findings;
    for (const PreflightFinding& finding : verdict.findings)
        findings.append(findingJson(finding));
    // Unlike the pictures, colours and pages, this list is never null: with nothing ignored it is
    // empty.
    QJsonArray ignored;
    for (const std::string& reason : facts.ignored)
        ignored.append(fromText(reason));
    // Decides three keys at once. When the facts come from the file itself, "twin" and
    // "twinOfAnotherSave" are both null, since a false there would suggest that a twin had been
    // used and matched.
    const bool fromTwin = facts.source == PrintSource::Twin;
    return {{"errors", verdict.errors},
            {"warnings", verdict.warnings},
            {"unknown", unknown},
            {"findings", findings},
            {"pictures", listOrNull(facts.pictures, pictureJson)},
            {"colours", listOrNull(facts.colours, colourJson)},
            {"pages", listOrNull(facts.pages, pageJson)},
            {"bleed", bleedJson(facts.bleed)},
            {"facingPages", facts.facingPages ? QJsonValue(*facts.facingPages) : QJsonValue()},
            {"source", fromTwin ? "twin" : "file"},
            {"twin", fromTwin ? QJsonValue(fromText(facts.twin)) : QJsonValue()},
            {"twinOfAnotherSave", fromTwin ? QJsonValue(facts.twinOfAnotherSave) : QJsonValue()},
            {"ignored", ignored}};
}

} // namespace paginox
