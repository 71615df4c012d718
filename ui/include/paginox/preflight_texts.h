#pragma once

#include <paginox/details_texts.h>
#include <paginox/preflight_verdict.h>

#include <QString>

#include <vector>

namespace paginox {

// What a person reads of a file's preflight verdict, in the user's language: a summary, the
// findings grouped by check (errors marked as missing, so that they stand out), and the checks
// the file gave nothing to judge by.
struct PreflightTexts {
    QString title;
    // "印刷前チェック: エラー 1 件、警告 2 件", or "印刷前チェック: 問題なし".
    QString summary;
    int errors = 0;
    int warnings = 0;
    std::vector<DetailsTable> checks; // only the checks with findings, in the verdict's order
    // "確かめられなかった項目: 画像の解像度、裁ち落とし"; empty when every check was made.
    QString unknown;
    // Where a document's pictures and pages were taken from: "画像とページは IDML 書き出し
    // brochure.idml の記録です"; empty when they are the file's own.
    QString source;
};

PreflightTexts preflightTexts(const PreflightVerdict& verdict, const PrintFacts& facts);

// The check's name: "画像の解像度", "裁ち落とし", ...
QString checkName(PreflightCheck check);

// "エラー 2 件、警告 3 件", or "問題なし" when there are neither.
QString preflightCountText(int errors, int warnings);

// The verdict in a few words, as the batch window's column shows it: preflightCountText's, or
// "確かめられない項目 4 件" where nothing was found but some checks could not be made.
QString preflightVerdictText(const PreflightVerdict& verdict);

// "印刷前チェック: エラー 2 件、警告 3 件" from preflightVerdictText's words.
QString preflightLine(const QString& verdictText);

} // namespace paginox
