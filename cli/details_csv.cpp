#include "details_csv.h"

#include <algorithm>

namespace paginox {

namespace {

QString textOrEmpty(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

template <typename Item, typename Missing>
QString countOf(const std::vector<Item>& items, Missing missing) {
    return QString::number(std::count_if(items.begin(), items.end(), missing));
}

} // namespace

QStringList detailsCsvHeader() {
    return {QStringLiteral("creator_tool"), QStringLiteral("xmp_created"),
            QStringLiteral("xmp_modified"), QStringLiteral("opens_in"),
            QStringLiteral("fonts"),        QStringLiteral("fonts_missing"),
            QStringLiteral("links"),        QStringLiteral("links_missing"),
            QStringLiteral("previews"),     QStringLiteral("first_build")};
}

QStringList detailsCsvFields(const DocumentDetails& details) {
    const XmpDetails& xmp = details.xmp;
    return {textOrEmpty(xmp.creatorTool),
            textOrEmpty(xmp.created),
            textOrEmpty(xmp.modified),
            textOrEmpty(details.opensIn),
            QString::number(xmp.fonts.size()),
            countOf(xmp.fonts, [](const FontUse& font) { return font.installed == false; }),
            QString::number(xmp.links.size()),
            countOf(xmp.links, [](const LinkedFile& link) { return !link.found; }),
            QString::number(xmp.previews.size()),
            details.builds.empty() ? QString()
                                   : QString::fromStdString(details.builds.front().build)};
}

} // namespace paginox
