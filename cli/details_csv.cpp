#include "details_csv.h"

#include <paginox/font_lookup.h>

#include <algorithm>

namespace paginox {

namespace {

QString textOrEmpty(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

template <typename Item, typename Counted>
QString countOf(const std::vector<Item>& items, Counted counted) {
    return QString::number(std::count_if(items.begin(), items.end(), counted));
}

} // namespace

QStringList detailsCsvHeader() {
    return {QStringLiteral("creator_tool"),   QStringLiteral("xmp_created"),
            QStringLiteral("xmp_modified"),   QStringLiteral("opens_in"),
            QStringLiteral("older_releases"), QStringLiteral("fonts"),
            QStringLiteral("fonts_missing"),  QStringLiteral("fonts_packaged"),
            QStringLiteral("links"),          QStringLiteral("links_missing"),
            QStringLiteral("previews"),       QStringLiteral("first_build"),
            QStringLiteral("pages")};
}

QStringList detailsCsvFields(const DocumentDetails& details) {
    const XmpDetails& xmp = details.xmp;
    return {textOrEmpty(xmp.creatorTool),
            textOrEmpty(xmp.created),
            textOrEmpty(xmp.modified),
            textOrEmpty(details.opensIn),
            details.olderReleases ? QString::fromStdString(details.olderReleases->exportFormat)
                                  : QString(),
            QString::number(xmp.fonts.size()),
            countOf(xmp.fonts, isMissing),
            countOf(xmp.fonts, [](const FontUse& font) { return font.packaged == true; }),
            QString::number(xmp.links.size()),
            countOf(xmp.links, [](const LinkedFile& link) { return !link.found; }),
            QString::number(xmp.previews.size()),
            details.builds.empty() ? QString()
                                   : QString::fromStdString(details.builds.front().build),
            details.pages ? QString::number(*details.pages) : QString()};
}

} // namespace paginox
