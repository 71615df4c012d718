#include <paginox/result_texts.h>

#include <QCoreApplication>

namespace paginox {

namespace {

constexpr char context[] = "paginox::ResultText";

// clang-format off
const char* const translatedTexts[] = {
    QT_TRANSLATE_NOOP("paginox::ResultText", "不明"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "サブバージョン不明"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "バージョン不明"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "InDesign書類ではありません"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "InDesign CSより下位"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "読み込み中…"),
};
// clang-format on

} // namespace

QString displayedResultText(const std::string& label) {
    for (const char* text : translatedTexts)
        if (label == text)
            return QCoreApplication::translate(context, text);
    return QString::fromStdString(label);
}

} // namespace paginox
