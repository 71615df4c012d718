/*
 * Puts the outcome of a preflight check into words: a short verdict, a one-line summary and the
 * tables of findings. preflightTexts fills the whole PreflightTexts and builds on the smaller
 * functions: preflightVerdictText for the summary, checkName for the table titles and valueText
 * for the measured and required figures. The wording goes through PreflightWords, and numbers are
 * formatted by the default QLocale.
 */
#include <paginox/preflight_texts.h>

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace paginox {

namespace {

class PreflightWords {
    Q_DECLARE_TR_FUNCTIONS(paginox::PreflightWords)
};

// A value as the check measures it: ppi, millimetres, a count, or a text as recorded.
QString valueText(PreflightCheck check, const FindingValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    // A value that holds neither a text nor a number leaves its table cell empty.
    const auto* number = std::get_if<double>(&value);
    if (!number)
        return {};
    // A number that would round to a zero decimal is shown without one: 299.97 is 0.03 from 300
    // and becomes "300", while 2.94 is 0.06 from 3 and becomes "2.9".
    const bool whole = std::abs(*number - std::round(*number)) < 0.05;
    const QString shown = QLocale().toString(*number, 'f', whole ? 0 : 1);
    switch (check) {
    case PreflightCheck::Resolution:
        return PreflightWords::tr("%1 ppi").arg(shown);
    case PreflightCheck::Bleed:
        return PreflightWords::tr("%1 mm").arg(shown);
    case PreflightCheck::PictureColour:
    case PreflightCheck::Colour:
    case PreflightCheck::SpotInks:
    case PreflightCheck::PageSizes:
        break;
    }
    return shown;
}

QString severityText(Severity severity) {
    return severity == Severity::Error ? PreflightWords::tr("エラー") : PreflightWords::tr("警告");
}

} // namespace

QString checkName(PreflightCheck check) {
    switch (check) {
    case PreflightCheck::Resolution:
        return PreflightWords::tr("画像の解像度");
    case PreflightCheck::PictureColour:
        return PreflightWords::tr("画像のカラー");
    case PreflightCheck::Colour:
        return PreflightWords::tr("カラー");
    case PreflightCheck::SpotInks:
        return PreflightWords::tr("特色の数");
    case PreflightCheck::Bleed:
        return PreflightWords::tr("裁ち落とし");
    case PreflightCheck::PageSizes:
        return PreflightWords::tr("ページサイズ");
    }
    return {};
}

// A count of zero is left out, and the parts are joined by a translatable separator. Untranslated,
// 2 errors and 1 warning give "エラー 2 件、警告 1 件", and 0 with 0 gives "問題なし".
QString preflightCountText(int errors, int warnings) {
    QStringList parts;
    if (errors > 0)
        parts += PreflightWords::tr("エラー %n 件", nullptr, errors);
    if (warnings > 0)
        parts += PreflightWords::tr("警告 %n 件", nullptr, warnings);
    if (parts.isEmpty())
        return PreflightWords::tr("問題なし");
    return parts.join(PreflightWords::tr("、"));
}

QString preflightVerdictText(const PreflightVerdict& verdict) {
    // Nothing found is no verdict while some checks could not be made: the file does not tell.
    if (verdict.errors == 0 && verdict.warnings == 0 && !verdict.unknown.empty())
        return PreflightWords::tr("確かめられない項目 %n 件", nullptr, int(verdict.unknown.size()));
    // Once there is a finding, the counts are shown alone, even if some checks remain unknown;
    // preflightTexts lists those separately.
    return preflightCountText(verdict.errors, verdict.warnings);
}

QString preflightLine(const QString& verdictText) {
    return PreflightWords::tr("印刷前チェック: %1").arg(verdictText);
}

PreflightTexts preflightTexts(const PreflightVerdict& verdict, const PrintFacts& facts) {
    PreflightTexts texts;
    texts.title = PreflightWords::tr("印刷前チェック");
    texts.errors = verdict.errors;
    texts.warnings = verdict.warnings;
    texts.summary = preflightLine(preflightVerdictText(verdict));
    // Tables follow the order of preflightChecks, and rows within a table keep the order of the
    // findings. A finding whose check is not in preflightChecks would get no row, though it may
    // still be counted in the summary.
    for (PreflightCheck check : preflightChecks) {
        DetailsTable table{checkName(check),
                           {PreflightWords::tr("重大度"), PreflightWords::tr("ページ"),
                            PreflightWords::tr("対象"), PreflightWords::tr("このファイルで"),
                            PreflightWords::tr("基準")},
                           {},
                           QString()};
        for (const PreflightFinding& finding : verdict.findings)
            if (finding.check == check)
                table.rows.push_back(
                    {{severityText(finding.severity),
                      finding.page ? QString::fromStdString(*finding.page) : QString(),
                      QString::fromStdString(finding.item), valueText(check, finding.value),
                      valueText(check, finding.limit)},
                     QString(),
                     finding.severity == Severity::Error});
        // A check without findings adds no table, so texts.checks can be shorter than
        // preflightChecks or empty.
        if (!table.rows.empty())
            texts.checks.push_back(std::move(table));
    }
    QStringList unknown;
    for (PreflightCheck check : verdict.unknown)
        unknown += checkName(check);
    if (!unknown.isEmpty())
        texts.unknown = PreflightWords::tr("確かめられなかった項目: %1")
                            .arg(unknown.join(PreflightWords::tr("、")));
    // The source line is set only when the facts come from a twin; otherwise it stays empty. The
    // wording differs when the twin belongs to another save, since its record may then not match
    // this file.
    if (facts.source == PrintSource::Twin) {
        const QString twin = QString::fromStdString(facts.twin);
        texts.source =
            facts.twinOfAnotherSave
                ? PreflightWords::tr("画像とページは別の保存の IDML 書き出し %1 の記録です")
                      .arg(twin)
                : PreflightWords::tr("画像とページは IDML 書き出し %1 の記録です").arg(twin);
    }
    return texts;
}

} // namespace paginox
