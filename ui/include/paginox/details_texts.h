#pragma once

#include <paginox/document_details.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace paginox {

// What the details window and its Copy report show of a document, in the user's language. One
// function turns the facts and details into these texts; the window and the report only lay them
// out.

struct DetailsField {
    QString name;
    QString value;
};

struct DetailsRow {
    QStringList cells;
    QString toolTip;
    bool missing = false; // a font or link not found on this machine, or a link changed since
    // Said beneath the row in the report, and in its tooltip: where a missing link was looked
    // for. May hold several lines.
    QString note{};
    // Rows beneath this one: a font family's faces.
    std::vector<DetailsRow> children{};
};

struct DetailsTable {
    QString title;
    QStringList headers;
    std::vector<DetailsRow> rows;
    QString empty; // what stands in place of the rows when there are none
};

struct DetailsTexts {
    // "この書類は途中で切れています" and why, or empty when the document lies whole in its file
    // (or that is not known).
    QString incomplete;
    QString incompleteReason;
    // Release, edition, build, opens in, how an older release opens it (for CS2 and later),
    // creator tool, created, modified; for the other kinds than documents and templates also
    // the kind after the build, and for an IDML package its pages after opens in.
    std::vector<DetailsField> fields;
    // For the exports of a whole document (IDML, INX), which carry its XMP without being the
    // document: that the XMP tells of the document's last save, not of the release that wrote
    // this file. Empty otherwise.
    QString xmpNote;
    int fontsMissing = 0; // font families missing, or some of their faces
    // Those families, in the file's order: a job's summary names them once for all its files.
    std::vector<FontFamily> familiesMissing;
    int linksMissing = 0;
    int linksChanged = 0; // found, and changed since they were placed
    // How many font families and links are missing or changed, or that none is.
    QString summary;
    // Why the XMP is missing or could not be read; empty when it was read.
    QString xmpProblem;
    // The font families that were substituted or missing on the machine that wrote the file,
    // where it records that; empty otherwise.
    QString senderSummary;
    // The document's IDML export beside it, or the IDML package's document, as twinText says;
    // empty where there is none.
    QString twin;
    // False for the kinds that hold no build records: their builds table is left out.
    bool hasBuildRecords = true;
    DetailsTable builds;
    DetailsTable history;
    DetailsTable fonts;
    DetailsTable links;
};

// The texts of a document's details; without details (while they are read), the fields the
// facts tell and "読み込み中…" for the rest.
DetailsTexts detailsTexts(const DocumentFacts& facts, const DocumentDetails* details);

// The plain-text report Copy puts on the clipboard: the file name, then every text of the window.
QString detailsReport(const QString& fileName, const DetailsTexts& texts);

// "この書類は途中で切れています".
QString cutShortText();

// "Adobe InDesign 2024 以降", or "不明" when no release is known to open the document.
QString opensInText(const std::optional<std::string>& release);

// The release that opens the file, as opensInText says it: a document's, template's, book's or
// library's own; an interchange file's from its instruction, which its details read, so
// "読み込み中…" without them.
QString opensInField(const DocumentFacts& facts, const DocumentDetails* details);

// "送り主に IDML の書き出しを頼んでください（Adobe InDesign CS4 以降で開けます）" (for a CS4
// document, an INX export that opens in CS3), or empty where there is no such way.
QString olderReleasesText(const std::optional<OlderReleaseRoute>& route);

// An XMP date in the desktop's locale, in local time where the date tells its zone; the date as
// written when it is not an ISO 8601 date.
QString xmpDateText(const std::string& written);

// "フォントファミリー 2 件が見つかりません（Minion Pro, Vollkorn）、リンク 2 件が見つかりません、
// 1 件は配置後に変更されています" and the like, naming the first families; says so when nothing
// is missing or changed.
QString missingSummary(const std::vector<FontFamily>& families, int linksMissing,
                       int linksChanged = 0);

// "この保存の IDML 書き出し: a.idml", "この書き出しと同じ保存の書類: a.indd" and the like.
QString twinText(const Twin& twin);

// Why a document is cut short, in words a person understands.
QString completenessText(Completeness completeness);

// Why the XMP is missing or unreadable, in words a person understands; empty for None. Books
// and libraries never hold XMP, and say so.
QString xmpProblemText(XmpProblem problem, FileKind kind = FileKind::Document);

// "送り主の機械で: 6 ファミリーが代替、1 ファミリーが見つかりません" and the like, from the
// families' state where the file was written; empty when every family was installed there, or
// the file does not say.
QString senderFontSummary(const std::vector<FontFamily>& families);

// "4 ページ": an IDML package's pages.
QString pagesText(int pages);

// The families missing here, or some of whose faces are.
int missingFamilies(const std::vector<FontFamily>& families);
int missingLinks(const std::vector<LinkedFile>& links);
int changedLinks(const std::vector<LinkedFile>& links);

} // namespace paginox
