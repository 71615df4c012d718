/*
 * Turns the details of one document into the extra CSV columns that follow the basic export
 * fields. The header and the row are two separate lists matched only by position, so a column must
 * be added, moved or removed in both. Values that are absent become empty fields, which keeps
 * every row at the same length, while counts of empty lists are written as 0. The preflight
 * columns come from judging the document's print facts against the caller's profile.
 */
#include "details_csv.h"

#include <paginox/font_lookup.h>
#include <paginox/preflight_verdict.h>

#include <algorithm>

namespace paginox {

namespace {

// An absent text and an empty one look the same in the output.
QString textOrEmpty(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// Counts the items that satisfy the given test, as text: two matches among five fonts give "2",
// and an empty list gives "0".
template <typename Item, typename Counted>
QString countOf(const std::vector<Item>& items, Counted counted) {
    return QString::number(std::count_if(items.begin(), items.end(), counted));
}

// The checks that could not be made, by name, space-separated.
QString unknownChecks(const PreflightVerdict& verdict) {
    QStringList names;
    for (const PreflightCheck check : verdict.unknown)
        names += QString::fromUtf8(nameOf(check).data(), qsizetype(nameOf(check).size()));
    // All names share one field, so the number of columns does not depend on the number of checks;
    // with none unknown the field is empty.
    return names.join(u' ');
}

QString twinSaveText(const std::optional<Twin>& twin) {
    if (!twin)
        return {};
    // A string_view need not end in a null character, so its length is passed along.
    const std::string_view name = twinSaveName(twin->save);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

// The names stand in the order in which detailsCsvFields gives its values: the fifth,
// older_releases, belongs to the fifth value there.
QStringList detailsCsvHeader() {
    return {QStringLiteral("creator_tool"),
            QStringLiteral("xmp_created"),
            QStringLiteral("xmp_modified"),
            QStringLiteral("opens_in"),
            QStringLiteral("older_releases"),
            QStringLiteral("fonts"),
            QStringLiteral("fonts_missing"),
            QStringLiteral("fonts_packaged"),
            QStringLiteral("font_families"),
            QStringLiteral("font_families_missing"),
            QStringLiteral("links"),
            QStringLiteral("links_missing"),
            QStringLiteral("links_changed"),
            QStringLiteral("previews"),
            QStringLiteral("first_build"),
            QStringLiteral("pages"),
            QStringLiteral("preflight_errors"),
            QStringLiteral("preflight_warnings"),
            QStringLiteral("preflight_unknown"),
            QStringLiteral("twin"),
            QStringLiteral("twin_save")};
}

QStringList detailsCsvFields(const DocumentDetails& details, const PrintProfile& profile) {
    const XmpDetails& xmp = details.xmp;
    // Judged once, as the errors, warnings and unknown columns all draw on the same verdict.
    const PreflightVerdict verdict = judge(details.print, profile);
    // Each value stands at its header's position. The first build is taken only after a test for
    // an empty list, since front() needs an element, and an unknown page count is left empty
    // rather than written as 0.
    return {textOrEmpty(xmp.creatorTool),
            textOrEmpty(xmp.created),
            textOrEmpty(xmp.modified),
            textOrEmpty(details.opensIn),
            details.olderReleases ? QString::fromStdString(details.olderReleases->exportFormat)
                                  : QString(),
            QString::number(xmp.fonts.size()),
            countOf(xmp.fonts, isMissing),
            countOf(xmp.fonts, [](const FontUse& font) { return font.packaged == true; }),
            QString::number(details.fontFamilies.size()),
            countOf(details.fontFamilies,
                    [](const FontFamily& family) { return family.here == FamilyHere::Missing; }),
            QString::number(xmp.links.size()),
            countOf(xmp.links, isMissingLink),
            countOf(xmp.links, [](const LinkedFile& link) { return link.changed == true; }),
            QString::number(xmp.previews.size()),
            details.builds.empty() ? QString()
                                   : QString::fromStdString(details.builds.front().build),
            details.pages ? QString::number(*details.pages) : QString(),
            QString::number(verdict.errors),
            QString::number(verdict.warnings),
            unknownChecks(verdict),
            details.twin ? QString::fromStdString(details.twin->path.string()) : QString(),
            twinSaveText(details.twin)};
}

} // namespace paginox
