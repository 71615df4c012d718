#include <paginox/result_texts.h>

#include <QCoreApplication>

#include <string_view>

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

QString displayedReason(const std::string& reason) {
    constexpr std::string_view cannotBeRead = "cannot be read: ";
    if (reason.rfind(cannotBeRead, 0) != 0)
        return QString::fromStdString(reason);
    const std::string why = reason.substr(cannotBeRead.size());
    if (why == "not a regular file")
        return QCoreApplication::translate("paginox::ResultText",
                                           "読み込めません：通常のファイルではありません");
    // The rest is the system's own text for the error.
    return QCoreApplication::translate("paginox::ResultText", "読み込めません：%1")
        .arg(QString::fromStdString(why));
}

} // namespace paginox
