/*
 * Turns the facts and details read from a document into the translated words a person sees:
 * fields, tables of builds, history, fonts and links, and short summaries. detailsTexts gathers
 * them into one DetailsTexts, and detailsReport flattens that into plain text. A null details
 * pointer means the details are still being read, so the same fields and tables appear with a
 * waiting text in place of answers. Small helpers put single enum values and optionals into words,
 * and the table builders assemble rows from them.
 */
#include <paginox/details_texts.h>

#include <paginox/font_lookup.h>
#include <paginox/kind_texts.h>
#include <paginox/opens_in.h>
#include <paginox/result_labels.h>
#include <paginox/result_texts.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QUrl>

#include <algorithm>

namespace paginox {

namespace {

// Gives the free functions here a tr() context. Translations are stored under this name, so
// renaming the class would lose them.
class DetailsWords {
    Q_DECLARE_TR_FUNCTIONS(paginox::DetailsWords)
};

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString notRecorded() {
    return DetailsWords::tr("記録なし");
}

// Only an absent value counts as not recorded; a value recorded as an empty string is shown empty.
QString recordedOr(const std::optional<std::string>& text) {
    return text ? fromUtf8(*text) : notRecorded();
}

QString recordedDateOr(const std::optional<std::string>& text) {
    return text ? xmpDateText(*text) : notRecorded();
}

QString editionOf(const SavedBuild& saved) {
    return displayedResultText(editionLabel(saved.edition));
}

// A recorded link as a person reads it: a file URL as a path, its escapes decoded, a Windows
// drive's path and a share's as Windows writes them; anything else as written.
QString recordedLocation(const std::string& url) {
    const QUrl parsed = QUrl::fromEncoded(QByteArray::fromStdString(url));
    if (!parsed.isValid() || !parsed.isLocalFile())
        return fromUtf8(url);
    // The decoded path is for reading only: once an escape such as %23 has become #, the text can
    // no longer be parsed back into the same URL.
    QString path = parsed.path(QUrl::FullyDecoded);
    const bool drive = path.size() >= 3 && path[0] == u'/' && path[1].isLetter() && path[2] == u':';
    if (drive)
        return path.mid(1);
    return parsed.host().isEmpty() ? path : QStringLiteral("//") + parsed.host() + path;
}

QString missingText() {
    return DetailsWords::tr("見つかりません");
}

// The last text of the table stands in for the rows when there are none. The false in each row
// leaves it unmarked, where font and link rows mark something missing.
DetailsTable buildTable(const std::vector<SavedBuild>& builds) {
    DetailsTable table{DetailsWords::tr("ビルド記録による保存の履歴"),
                       {DetailsWords::tr("ビルド"), DetailsWords::tr("リリース"),
                        DetailsWords::tr("エディション")},
                       {},
                       DetailsWords::tr("ビルド記録がありません")};
    for (const SavedBuild& saved : builds)
        table.rows.push_back(
            {{fromUtf8(saved.build), displayedResultText(releaseOf(saved)), editionOf(saved)},
             QString(),
             false});
    return table;
}

// An event without a readable date keeps its row, with the date cell showing the text as recorded,
// even if that is empty.
DetailsTable historyTable(const std::vector<HistoryEvent>& events) {
    DetailsTable table{
        DetailsWords::tr("XMP の履歴"),
        {DetailsWords::tr("日時"), DetailsWords::tr("操作"), DetailsWords::tr("ソフトウェア")},
        {},
        notRecorded()};
    for (const HistoryEvent& event : events)
        table.rows.push_back(
            {{xmpDateText(event.when), fromUtf8(event.action), fromUtf8(event.agent)},
             QString(),
             false});
    return table;
}

// Missing leaves the switch and shares the final return. Without a default label, a compiler can
// warn when a new state is added and not handled here.
QString atSenderText(FontAtSender state) {
    switch (state) {
    case FontAtSender::Installed:
        return DetailsWords::tr("インストール済み");
    case FontAtSender::Substituted:
        return DetailsWords::tr("代替");
    case FontAtSender::Missing:
        break;
    }
    return missingText();
}

// Borrows the face wording for the states both share, so a family row and the face rows beneath it
// always use the same words.
QString familyAtSenderText(FamilyAtSender state) {
    switch (state) {
    case FamilyAtSender::Installed:
        return atSenderText(FontAtSender::Installed);
    case FamilyAtSender::PartlyInstalled:
        return DetailsWords::tr("一部のみインストール済み");
    case FamilyAtSender::Substituted:
        return atSenderText(FontAtSender::Substituted);
    case FamilyAtSender::Missing:
        break;
    }
    return missingText();
}

QString faceHereText(const FontUse& font) {
    // InDesign takes a packaged font before an installed one.
    if (font.packaged == true)
        return DetailsWords::tr("同梱");
    // No value means the font was not looked up, so the cell stays blank instead of calling the
    // font missing.
    if (!font.installed.has_value())
        return {};
    return isMissing(font) ? missingText() : DetailsWords::tr("インストール済み");
}

QString familyHereText(const FontFamily& family) {
    if (!family.here)
        return {};
    switch (*family.here) {
    case FamilyHere::Installed:
        return DetailsWords::tr("インストール済み");
    case FamilyHere::PartlyInstalled:
        // tr puts the number in place of %n and picks the plural form of the language; two missing
        // faces give 2 here.
        return DetailsWords::tr("一部のみ（%n スタイルが見つかりません）", nullptr,
                                int(missingFaces(family).size()));
    case FamilyHere::InPackage:
        return DetailsWords::tr("同梱");
    case FamilyHere::Missing:
        break;
    }
    return missingText();
}

// The one test for a family that lacks something here, used for the count, the row's mark and the
// list of missing families. A family that was not checked has no value in here, equals neither
// state and so is not counted.
bool isShortOf(const FontFamily& family) {
    return family.here == FamilyHere::Missing || family.here == FamilyHere::PartlyInstalled;
}

// A face without a style name is listed by its font name, so no entry comes out blank.
QString faceNames(const std::vector<const FontUse*>& faces) {
    QStringList names;
    for (const FontUse* face : faces)
        names += fromUtf8(face->face.empty() ? face->name : face->face);
    return names.join(QStringLiteral(", "));
}

// Names each type once, in the order first met: faces of TrueType, OpenType and TrueType give
// "TrueType, OpenType".
QString typesOf(const FontFamily& family) {
    QStringList types;
    for (const FontUse& face : family.faces)
        if (!face.type.empty() && !types.contains(fromUtf8(face.type)))
            types += fromUtf8(face.type);
    return types.join(QStringLiteral(", "));
}

// One family with a recorded state is enough to give the whole table the sender column; families
// without one get a blank cell there.
bool recordsSenderState(const std::vector<FontFamily>& families) {
    return std::any_of(families.begin(), families.end(),
                       [](const FontFamily& family) { return family.atSender.has_value(); });
}

DetailsRow faceRow(const FontUse& font, bool atSender) {
    QString toolTip = fromUtf8(font.file);
    // The version goes on a line of its own, and the line break is left out when there is no file
    // name above it.
    if (!font.version.empty())
        toolTip += (toolTip.isEmpty() ? QString() : QStringLiteral("\n")) + fromUtf8(font.version);
    QStringList cells{fromUtf8(font.face), fromUtf8(font.name), fromUtf8(font.type),
                      faceHereText(font)};
    // Position 3 puts the sender's state between the type and the state here. familyRow and the
    // headers in fontTable insert at the same position, and all three must change together.
    if (atSender)
        cells.insert(3, font.atSender ? atSenderText(*font.atSender) : QString());
    return {cells, toolTip, isMissing(font)};
}

// A family's row, its faces beneath: what is missing of it here, and what was not installed of
// it at the sender, are said in its tooltip.
DetailsRow familyRow(const FontFamily& family, bool atSender) {
    // The second column holds PostScript names, which belong to faces, so a family leaves it
    // blank.
    QStringList cells{fromUtf8(family.name), QString(), typesOf(family), familyHereText(family)};
    if (atSender)
        cells.insert(3, family.atSender ? familyAtSenderText(*family.atSender) : QString());
    QStringList toolTip;
    if (family.faces.empty())
        toolTip += DetailsWords::tr("このファイルはこのファミリーのスタイルを記録していません");
    if (family.here == FamilyHere::PartlyInstalled)
        toolTip +=
            DetailsWords::tr("見つからないスタイル: %1").arg(faceNames(missingFaces(family)));
    if (family.atSender == FamilyAtSender::PartlyInstalled)
        toolTip += DetailsWords::tr("送り主の機械でインストールされていなかったスタイル: %1")
                       .arg(faceNames(facesNotInstalledAtSender(family)));
    DetailsRow row{cells, toolTip.join(QLatin1Char('\n')), isShortOf(family)};
    for (const FontUse& face : family.faces)
        row.children.push_back(faceRow(face, atSender));
    return row;
}

DetailsTable fontTable(const std::vector<FontFamily>& families) {
    DetailsTable table{DetailsWords::tr("フォント"),
                       {DetailsWords::tr("ファミリーとスタイル"), DetailsWords::tr("PostScript 名"),
                        DetailsWords::tr("種類"), DetailsWords::tr("この機械で")},
                       {},
                       notRecorded()};
    // Interchange files record each font's state where they were written.
    const bool atSender = recordsSenderState(families);
    // Decided once for all rows, because each row must have as many cells as there are headers.
    if (atSender)
        table.headers.insert(3, DetailsWords::tr("送り主の機械で"));
    for (const FontFamily& family : families)
        table.rows.push_back(familyRow(family, atSender));
    return table;
}

// Goes through UTF-16 so that names outside the system's narrow encoding, such as Japanese ones on
// Windows, come through intact.
QString pathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

QString lookedInText(const std::vector<std::filesystem::path>& places) {
    QStringList lines{DetailsWords::tr("探した場所:")};
    for (const std::filesystem::path& place : places)
        lines += QStringLiteral("  ") + pathText(place);
    return lines.join(QLatin1Char('\n'));
}

// Where the link's file is here: the path found, "見つかりません", or that it travels inside
// the file.
QString linkStateText(const LinkedFile& link) {
    // Tested before the path, so an embedded link is not called missing when no file was found for
    // it.
    if (link.embedded)
        return DetailsWords::tr("埋め込み");
    return link.found ? pathText(*link.found) : missingText();
}

// Whether the file found changed since it was placed; nothing for a file not found.
QString changedText(const LinkedFile& link) {
    if (!link.found)
        return {};
    // The file was found but could not be compared. The second argument tells translators which
    // "unknown" this is and keeps it apart from other uses of the word.
    if (!link.changed)
        return DetailsWords::tr("不明", "whether a linked file changed");
    return *link.changed ? DetailsWords::tr("変更されています") : DetailsWords::tr("変更なし");
}

DetailsTable linkTable(const std::vector<LinkedFile>& links) {
    DetailsTable table{DetailsWords::tr("リンク"),
                       {DetailsWords::tr("ファイル名"), DetailsWords::tr("記録された場所"),
                        DetailsWords::tr("この機械で"), DetailsWords::tr("配置後の変更")},
                       {},
                       notRecorded()};
    for (const LinkedFile& link : links) {
        const bool missing = isMissingLink(link);
        // The tooltip keeps the link exactly as recorded, while the second cell shows its readable
        // form. A link whose change is unknown is not marked; only a definite change or a missing
        // file is.
        DetailsRow row{{fromUtf8(linkFileName(link.url)), recordedLocation(link.url),
                        linkStateText(link), changedText(link)},
                       fromUtf8(link.url),
                       missing || link.changed == true};
        // The places searched are kept twice: in the note, which the plain report prints, and in
        // the tooltip below the recorded link.
        if (missing && !link.lookedIn.empty()) {
            row.note = lookedInText(link.lookedIn);
            row.toolTip += QLatin1Char('\n') + row.note;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void appendRow(QStringList& lines, const DetailsRow& row, const QString& indent) {
    QStringList cells = row.cells;
    // Removes blank cells, so a family with the cells Ryumin, blank, OpenType and 同梱 reads "Ryumin
    // |  OpenType  |  同梱" without a gap. Columns therefore do not line up between rows.
    cells.removeAll(QString());
    lines += indent + cells.join(QStringLiteral("  |  "));
    // A note can span several lines, and each is indented two spaces deeper than its row.
    if (!row.note.isEmpty())
        for (const QString& line : row.note.split(QLatin1Char('\n')))
            lines += indent + QStringLiteral("  ") + line;
}

void appendTable(QStringList& lines, const DetailsTable& table) {
    // An empty line sets the table apart from whatever the report holds above it.
    lines += QString();
    lines += table.title;
    if (table.rows.empty())
        lines += QStringLiteral("  ") + table.empty;
    for (const DetailsRow& row : table.rows) {
        appendRow(lines, row, QStringLiteral("  "));
        // Goes one level deep, which is enough for faces under their family; children of children
        // would not be printed.
        for (const DetailsRow& child : row.children)
            appendRow(lines, child, QStringLiteral("      "));
    }
}

} // namespace

// Counts families missing altogether and those missing only some styles.
int missingFamilies(const std::vector<FontFamily>& families) {
    return int(std::count_if(families.begin(), families.end(), isShortOf));
}

int missingLinks(const std::vector<LinkedFile>& links) {
    return int(std::count_if(links.begin(), links.end(), isMissingLink));
}

// A link whose change is unknown is left out, as the comparison with true fails for an empty
// optional.
int changedLinks(const std::vector<LinkedFile>& links) {
    return int(std::count_if(links.begin(), links.end(),
                             [](const LinkedFile& link) { return link.changed == true; }));
}

QString cutShortText() {
    return DetailsWords::tr("この書類は途中で切れています");
}

QString opensInText(const std::optional<std::string>& release) {
    if (!release)
        return displayedResultText("不明");
    return DetailsWords::tr("%1 以降").arg(displayedResultText(*release));
}

QString olderReleasesText(const std::optional<OlderReleaseRoute>& route) {
    if (!route)
        return {};
    // Both values go into one arg call, which fills the places in a single pass, so a percent sign
    // inside the first value cannot be taken for the second place.
    return DetailsWords::tr("送り主に %1 の書き出しを頼んでください（%2 以降で開けます）")
        .arg(fromUtf8(route->exportFormat), displayedResultText(route->opensIn));
}

QString xmpDateText(const std::string& written) {
    const QString text = fromUtf8(written);
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A date that does not parse is shown as written, so nothing recorded is lost.
    if (!date.isValid())
        return text;
    // A time with no zone is shown as it stands; one with Z or an offset is converted to this
    // machine's zone. 2008-03-01T10:00:00+09:00 is shown as 01:00 on a machine set to UTC.
    const QDateTime shown = date.timeSpec() == Qt::LocalTime ? date : date.toLocalTime();
    return QLocale().toString(shown, QLocale::ShortFormat);
}

namespace {

// As many names as fit on a line, then "…".
QString someNames(const std::vector<const FontFamily*>& families) {
    // Five families A to E give "A, B, C, …", while exactly three give all their names and no
    // ellipsis.
    constexpr std::size_t named = 3;
    QStringList names;
    for (std::size_t i = 0; i < families.size() && i < named; ++i)
        names += fromUtf8(families[i]->name);
    if (families.size() > named)
        names += QStringLiteral("…");
    return names.join(QStringLiteral(", "));
}

// The pointers lead into the vector passed in, so they are good only while it exists and is not
// changed.
std::vector<const FontFamily*> familiesHere(const std::vector<FontFamily>& families,
                                            FamilyHere here) {
    std::vector<const FontFamily*> found;
    for (const FontFamily& family : families)
        if (family.here == here)
            found.push_back(&family);
    return found;
}

} // namespace

QString missingSummary(const std::vector<FontFamily>& families, int linksMissing,
                       int linksChanged) {
    const auto missing = familiesHere(families, FamilyHere::Missing);
    const auto partly = familiesHere(families, FamilyHere::PartlyInstalled);
    // Families that were never checked fall in neither list, so they do not prevent this answer.
    if (missing.empty() && partly.empty() && linksMissing == 0 && linksChanged == 0)
        return DetailsWords::tr("見つからないフォントやリンクはありません");
    QStringList parts;
    // tr fills in the number and leaves %1 alone, then arg puts the names there. The number is the
    // full count even when someNames shortens the list.
    if (!missing.empty())
        parts += DetailsWords::tr("フォントファミリー %n 件が見つかりません（%1）", nullptr,
                                  int(missing.size()))
                     .arg(someNames(missing));
    if (!partly.empty())
        parts += DetailsWords::tr("フォントファミリー %n 件のスタイルの一部が見つかりません（%1）",
                                  nullptr, int(partly.size()))
                     .arg(someNames(partly));
    if (linksMissing > 0)
        parts += DetailsWords::tr("リンク %n 件が見つかりません", nullptr, linksMissing);
    // The word for links is said once: with two missing and one changed, the second part speaks
    // only of "1 件". Alone, it has to name the links itself.
    if (linksChanged > 0)
        parts +=
            linksMissing > 0
                ? DetailsWords::tr("%n 件は配置後に変更されています", nullptr, linksChanged)
                : DetailsWords::tr("リンク %n 件が配置後に変更されています", nullptr, linksChanged);
    // The separator is translated too, since the mark between parts differs from language to
    // language.
    return parts.join(DetailsWords::tr("、"));
}

// The twin's own kind picks the wording: an IDML twin is described as an export of the document
// shown, any other as the document behind the export shown. Whole sentences are translated, as
// word order differs between languages. Only the file name is given, without its folder.
QString twinText(const Twin& twin) {
    const QString name = pathText(twin.path.filename());
    if (twin.kind == FileKind::Idml) {
        switch (twin.save) {
        case TwinSave::Same:
            return DetailsWords::tr("この保存の IDML 書き出し: %1").arg(name);
        case TwinSave::Earlier:
            return DetailsWords::tr("前の保存の IDML 書き出し: %1").arg(name);
        case TwinSave::Later:
            return DetailsWords::tr("後の保存の IDML 書き出し: %1").arg(name);
        case TwinSave::Other:
            break;
        }
        return DetailsWords::tr("別の保存の IDML 書き出し: %1").arg(name);
    }
    switch (twin.save) {
    case TwinSave::Same:
        return DetailsWords::tr("この書き出しと同じ保存の書類: %1").arg(name);
    case TwinSave::Earlier:
        return DetailsWords::tr("この書き出しより前の保存の書類: %1").arg(name);
    case TwinSave::Later:
        return DetailsWords::tr("この書き出しの後に保存し直された書類: %1").arg(name);
    case TwinSave::Other:
        break;
    }
    return DetailsWords::tr("別の保存の書類: %1").arg(name);
}

QString completenessText(Completeness completeness) {
    switch (completeness) {
    case Completeness::ShorterThanFilePages:
        return DetailsWords::tr("ファイルが、書類自身の記録する長さより短くなっています。"
                                "送信やコピーが途中で止まったのかもしれません。");
    case Completeness::ObjectCutShort:
        return DetailsWords::tr("ファイルが書類のデータの途中で終わっています。"
                                "送信やコピーが途中で止まったのかもしれません。");
    // Complete and Unknown both give an empty text, which detailsTexts takes as nothing to report.
    // A file that could not be judged is therefore not called cut short.
    case Completeness::Complete:
    case Completeness::Unknown:
        break;
    }
    return {};
}

QString xmpProblemText(XmpProblem problem, FileKind kind) {
    // Must come before the switch, whose NoPacket case speaks of a document that lacks its
    // metadata. Books and libraries never carry any, so they get their own explanation; their
    // other problems use the common texts.
    if (problem == XmpProblem::NoPacket && (kind == FileKind::Book || kind == FileKind::Library))
        return DetailsWords::tr("ブックとライブラリは XMP メタデータを持たないため、"
                                "フォント、リンクとプレビューは分かりません。");
    switch (problem) {
    case XmpProblem::CannotRead:
        return DetailsWords::tr("ファイルを読めないため、XMP メタデータを読めませんでした。");
    case XmpProblem::NotADocument:
        return DetailsWords::tr("InDesign 書類ではないため、XMP メタデータはありません。");
    case XmpProblem::NoPacket:
        return DetailsWords::tr("この書類には XMP メタデータがありません。フォント、リンク、"
                                "プレビューと XMP の履歴は分かりません。");
    case XmpProblem::PacketTooLarge:
        return DetailsWords::tr("XMP メタデータが 64 MiB を超えるため、読みませんでした。");
    case XmpProblem::PacketCutShort:
        return DetailsWords::tr("XMP メタデータが途中で切れているため、読めませんでした。");
    case XmpProblem::DocumentCutShort:
        return DetailsWords::tr("この書類は途中で切れているため、XMP を読めません");
    case XmpProblem::Unparsable:
        return DetailsWords::tr("XMP メタデータが壊れているため、読めませんでした。");
    case XmpProblem::None:
        break;
    }
    return {};
}

QString senderFontSummary(const std::vector<FontFamily>& families) {
    // A family with no recorded state matches none of the three, so a file that records nothing
    // about its sender ends with an empty summary.
    const auto count = [&](FamilyAtSender state) {
        return int(std::count_if(families.begin(), families.end(), [&](const FontFamily& family) {
            return family.atSender == state;
        }));
    };
    // English says "families" once, in the first count.
    QStringList parts;
    if (const int substituted = count(FamilyAtSender::Substituted))
        parts += DetailsWords::tr("%n ファミリーが代替", "the first count", substituted);
    // The disambiguation text lets a language word the first count differently from later ones.
    // With two families substituted and one missing, the missing count is the "after another
    // count" form; with none substituted it is the first. The order of these three blocks
    // therefore matters.
    if (const int missing = count(FamilyAtSender::Missing))
        parts +=
            parts.isEmpty()
                ? DetailsWords::tr("%n ファミリーが見つかりません", "the first count", missing)
                : DetailsWords::tr("%n ファミリーが見つかりません", "after another count", missing);
    if (const int partly = count(FamilyAtSender::PartlyInstalled))
        parts += parts.isEmpty()
                     ? DetailsWords::tr("%n ファミリーが一部のみ", "the first count", partly)
                     : DetailsWords::tr("%n ファミリーが一部のみ", "after another count", partly);
    if (parts.isEmpty())
        return {};
    return DetailsWords::tr("送り主の機械で: %1").arg(parts.join(DetailsWords::tr("、")));
}

QString pagesText(int pages) {
    return DetailsWords::tr("%n ページ", nullptr, pages);
}

QString opensInField(const DocumentFacts& facts, const DocumentDetails* details) {
    // For this family of files the facts alone give the answer, so it is there before the details
    // are read. Others show the waiting text until then.
    if (familyOf(facts.kind) == ReaderFamily::DocumentHeader)
        return opensInText(opensIn(facts));
    return details ? opensInText(details->opensIn) : displayedResultText(readingText);
}

namespace {

// The fields the facts and details tell; the same rows before and after the details are read.
std::vector<DetailsField> detailsFields(const DocumentFacts& facts,
                                        const DocumentDetails* details) {
    const ResultLabels labels = labelsFor(facts);
    const QString reading = displayedResultText(readingText);
    const XmpDetails* xmp = details ? &details->xmp : nullptr;
    std::vector<DetailsField> fields = {
        {DetailsWords::tr("リリース"), displayedResultText(labels.release)},
        {DetailsWords::tr("エディション"), displayedResultText(labels.edition)},
        {DetailsWords::tr("ビルド"), displayedResultText(labels.build)},
    };
    // Whether a row exists is decided from the facts only, here and below. A condition on the
    // details would make rows appear or shift when the reading ends.
    if (!isDocumentOrTemplate(facts.kind))
        fields.push_back({DetailsWords::tr("種類", "the kind of file"), displayedKind(facts.kind)});
    fields.push_back({DetailsWords::tr("開けるリリース"), opensInField(facts, details)});
    if (const auto route = olderReleases(facts))
        fields.push_back({DetailsWords::tr("古いリリースで開くには"), olderReleasesText(route)});
    if (facts.kind == FileKind::Idml) {
        // Three outcomes: still reading, a page count, or read but without a count in the file.
        const QString pages = !details         ? reading
                              : details->pages ? pagesText(*details->pages)
                                               : notRecorded();
        fields.push_back({DetailsWords::tr("ページ数"), pages});
    }
    fields.insert(fields.end(),
                  {{DetailsWords::tr("作成ツール"), xmp ? recordedOr(xmp->creatorTool) : reading},
                   {DetailsWords::tr("作成日"), xmp ? recordedDateOr(xmp->created) : reading},
                   {DetailsWords::tr("更新日"), xmp ? recordedDateOr(xmp->modified) : reading}});
    return fields;
}

} // namespace

DetailsTexts detailsTexts(const DocumentFacts& facts, const DocumentDetails* details) {
    DetailsTexts texts;
    const QString reading = displayedResultText(readingText);
    const XmpDetails* xmp = details ? &details->xmp : nullptr;
    texts.fields = detailsFields(facts, details);
    texts.hasBuildRecords = isDocumentOrTemplate(facts.kind);
    // An export of a whole document carries the document's XMP as its last save left it; a
    // snippet's or story's packet is written with the file.
    if (facts.kind == FileKind::Idml || facts.kind == FileKind::Inx)
        texts.xmpNote = DetailsWords::tr(
            "作成ツール、作成日、更新日と XMP の履歴は書類を最後に保存したときの記録で、"
            "このファイルを書き出したリリースのものではありません。");
    // Stands in for metadata not read yet, so the code below can use read without testing for
    // null. It is static because read refers to it directly, with no copy made.
    static const XmpDetails nothingYet;
    const XmpDetails& read = xmp ? *xmp : nothingYet;
    // While reading, an empty list still gives the table its title and headers; the same goes for
    // the fonts below.
    texts.builds = buildTable(details ? details->builds : std::vector<SavedBuild>());
    texts.history = historyTable(read.history);
    texts.fonts = fontTable(details ? details->fontFamilies : std::vector<FontFamily>());
    texts.links = linkTable(read.links);
    if (!details) {
        texts.summary = reading;
        // Replaces the texts for an empty table, which would otherwise claim that nothing is
        // recorded before anyone has looked.
        for (DetailsTable* table : {&texts.builds, &texts.history, &texts.fonts, &texts.links})
            table->empty = reading;
        return texts;
    }
    // The short line and its reason are set together; detailsReport tests only the first and
    // prints both.
    if (const QString why = completenessText(details->completeness); !why.isEmpty()) {
        texts.incomplete = cutShortText();
        texts.incompleteReason = why;
    }
    // Takes in families with only some styles missing, so the count below agrees with
    // missingFamilies.
    for (const FontFamily& family : details->fontFamilies)
        if (isShortOf(family))
            texts.familiesMissing.push_back(family);
    texts.fontsMissing = int(texts.familiesMissing.size());
    texts.linksMissing = missingLinks(read.links);
    texts.linksChanged = changedLinks(read.links);
    texts.xmpProblem = xmpProblemText(read.problem, facts.kind);
    // Written only when the metadata was read. After a failure the lists are no evidence, and the
    // summary could say that nothing is missing; xmpProblem explains the gap instead.
    if (read.problem == XmpProblem::None)
        texts.summary =
            missingSummary(details->fontFamilies, texts.linksMissing, texts.linksChanged);
    if (details->twin)
        texts.twin = twinText(*details->twin);
    texts.senderSummary = senderFontSummary(details->fontFamilies);
    return texts;
}

// Lays out the file name, any warning, the fields, the summary lines and then the tables, and ends
// with a line break. Texts left empty by detailsTexts take no line.
QString detailsReport(const QString& fileName, const DetailsTexts& texts) {
    QStringList lines{fileName};
    if (!texts.incomplete.isEmpty())
        lines += texts.incomplete + QStringLiteral(": ") + texts.incompleteReason;
    for (const DetailsField& field : texts.fields)
        lines += field.name + QStringLiteral(": ") + field.value;
    for (const QString* line :
         {&texts.xmpNote, &texts.summary, &texts.senderSummary, &texts.twin, &texts.xmpProblem})
        if (!line->isEmpty())
            lines += *line;
    // The builds table is filled for every kind of file, but printed only for documents and
    // templates, so others do not show a history they cannot have.
    if (texts.hasBuildRecords)
        appendTable(lines, texts.builds);
    for (const DetailsTable* table : {&texts.history, &texts.fonts, &texts.links})
        appendTable(lines, *table);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace paginox
