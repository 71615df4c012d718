/*
 * Turns a FileKind into display text: its name, a count of files, or its name beside another text.
 * The wording goes through KindWords, which gives it one translation context. buildWithKindText
 * combines two sources: the build label comes from displayedResultText, and kindBeside may put the
 * kind before it.
 */
#include <paginox/kind_texts.h>

#include <paginox/result_texts.h>

#include <QCoreApplication>

namespace paginox {

namespace {

class KindWords {
    Q_DECLARE_TR_FUNCTIONS(paginox::KindWords)
};

} // namespace

QString displayedKind(FileKind kind) {
    switch (kind) {
    case FileKind::Document:
        return KindWords::tr("書類");
    case FileKind::Template:
        return KindWords::tr("テンプレート");
    case FileKind::Idml:
        return KindWords::tr("IDML");
    case FileKind::Snippet:
        return KindWords::tr("スニペット");
    case FileKind::InCopy:
        return KindWords::tr("InCopy ストーリー");
    case FileKind::Inx:
        return KindWords::tr("INX");
    case FileKind::Book:
        return KindWords::tr("ブック");
    case FileKind::Library:
        return KindWords::tr("ライブラリ");
    }
    return {};
}

// n chooses the plural form in the translation, while number is the text shown in place of %1,
// already formatted by the caller. Both must stand for the same count.
QString kindCountText(FileKind kind, int n, const QString& number) {
    switch (kind) {
    case FileKind::Document:
        break;
    case FileKind::Template:
        return KindWords::tr("テンプレート %1 件", nullptr, n).arg(number);
    case FileKind::Idml:
        return KindWords::tr("IDML パッケージ %1 件", nullptr, n).arg(number);
    case FileKind::Snippet:
        return KindWords::tr("スニペット %1 件", nullptr, n).arg(number);
    case FileKind::InCopy:
        return KindWords::tr("InCopy ストーリー %1 件", nullptr, n).arg(number);
    case FileKind::Inx:
        return KindWords::tr("INX ファイル %1 件", nullptr, n).arg(number);
    case FileKind::Book:
        return KindWords::tr("ブック %1 件", nullptr, n).arg(number);
    case FileKind::Library:
        return KindWords::tr("ライブラリ %1 件", nullptr, n).arg(number);
    }
    return KindWords::tr("書類 %1 件", nullptr, n).arg(number);
}

QString kindBeside(FileKind kind, const QString& text) {
    // Both texts go in with one arg call, so a "%1" inside text is not taken for a placeholder.
    return KindWords::tr("%1 · %2").arg(displayedKind(kind), text);
}

QString buildWithKindText(const DocumentFacts& facts, const ResultLabels& labels) {
    const QString build = displayedResultText(labels.build);
    if (!facts.isDocument || isDocumentOrTemplate(facts.kind))
        return build;
    return kindBeside(facts.kind, build);
}

} // namespace paginox
