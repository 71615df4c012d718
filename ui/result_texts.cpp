/*
 * Puts result labels, the reasons a file is not what its name says, and read errors into words for
 * display. Labels and read errors arrive as plain strings and are matched by their exact text;
 * what is not recognised is shown as it came. A NotWhatItsNameSays arrives as a code with details:
 * reasonWords chooses the sentence, and displayedNotAsNamedReason decides whether the part's name
 * still has to go before it.
 */
#include <paginox/result_texts.h>

#include <QCoreApplication>

#include <string_view>

namespace paginox {

namespace {

// The QT_TRANSLATE_NOOP calls repeat this name as a literal because lupdate collects it from the
// source text. The two must stay equal, or the lookup at run time finds no translation and shows
// the source text.
constexpr char context[] = "paginox::ResultText";

// clang-format off
const char* const translatedTexts[] = {
    QT_TRANSLATE_NOOP("paginox::ResultText", "不明"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "サブバージョン不明"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "バージョン不明"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "InDesign書類ではありません"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "IDML パッケージではありません"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "スニペットではありません"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "InCopy ストーリーではありません"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "INX ファイルではありません"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "InDesign CSより下位"),
    QT_TRANSLATE_NOOP("paginox::ResultText", "読み込み中…"),
};
// clang-format on

QString translated(const char* text) {
    // The lookup happens at each call, so a translator has to be installed before the text is
    // asked for.
    return QCoreApplication::translate(context, text);
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The reason itself, without the part it is found in.
QString reasonWords(const NotWhatItsNameSays& reason) {
    using Why = NotWhatItsNameSays::Why;
    const QString part = fromUtf8(reason.part);
    const QString detail = fromUtf8(reason.detail);
    // The sentence decides which fields of the reason are used: some take the part, some the
    // detail, some both or none. A field the sentence has no place for is dropped here.
    switch (reason.why) {
    case Why::Empty:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "ファイルが空です"));
    case Why::CutShort:
        return translated(QT_TRANSLATE_NOOP(
            "paginox::ResultText", "パッケージが途中で切れています（終わりの部分がありません）"));
    case Why::NotZip:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "zip アーカイブではありません"));
    case Why::ZipInconsistent:
        return translated(
            QT_TRANSLATE_NOOP("paginox::ResultText", "zip の目録がそれ自体と食い違っています"));
    case Why::NoDesignmap:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "designmap.xml がありません"));
    case Why::Encrypted:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "%1 は暗号化されています"))
            .arg(part);
    case Why::EntryTooLarge:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "%1 は展開すると %2 を超えます"))
            .arg(part, detail);
    case Why::InflatesTooMuch:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText",
                                            "%1 は展開すると圧縮された大きさの %2 倍を超えます"))
            .arg(part, detail);
    case Why::PackageTooLarge:
        return translated(
                   QT_TRANSLATE_NOOP("paginox::ResultText", "パッケージは展開すると %1 を超えます"))
            .arg(detail);
    case Why::LargerThanStated:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText",
                                            "%1 は記録された大きさを超えて展開されます"))
            .arg(part);
    case Why::EntryDamaged:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "%1 が壊れています：%2"))
            .arg(part, detail);
    case Why::NotWellFormed:
        return translated(
                   QT_TRANSLATE_NOOP("paginox::ResultText", "XML の形式が正しくありません：%1"))
            .arg(detail);
    case Why::TooDeep:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText",
                                            "XML の入れ子が %1 段より深くなっています"))
            .arg(detail);
    case Why::TagTooLong:
        return translated(
                   QT_TRANSLATE_NOOP("paginox::ResultText", "XML に %1 より長いタグがあります"))
            .arg(detail);
    case Why::DocumentType:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "XML が文書型を宣言しています"));
    case Why::NoInstruction:
        return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "<?aid 命令で始まっていません"));
    // This sentence quotes detail and value, not the part; the part is put before it by
    // displayedNotAsNamedReason.
    case Why::NoRelease:
        return translated(
                   QT_TRANSLATE_NOOP("paginox::ResultText",
                                     "<?aid 命令の %1 「%2」はどのリリースの番号でもありません"))
            .arg(detail, fromUtf8(reason.value));
    }
    return {};
}

// These are the reasons whose sentence in reasonWords already contains the part. The two must
// change together: a reason missing here would show its part twice, and one listed without need
// would lose it.
bool namesItsPartAsSubject(NotWhatItsNameSays::Why why) {
    using Why = NotWhatItsNameSays::Why;
    return why == Why::Encrypted || why == Why::EntryTooLarge || why == Why::InflatesTooMuch ||
           why == Why::LargerThanStated || why == Why::EntryDamaged;
}

} // namespace

// With part "a.xml", TooDeep and detail "9", the untranslated result is "a.xml：XML の入れ子が 9
// 段より深くなっています". Encrypted with the same part gives "a.xml は暗号化されています" without a prefix, and an
// empty part adds none either.
QString displayedNotAsNamedReason(const NotWhatItsNameSays& reason) {
    const QString words = reasonWords(reason);
    if (reason.part.empty() || namesItsPartAsSubject(reason.why))
        return words;
    // The XML's faults name the part they are found in first, as a place.
    return translated(QT_TRANSLATE_NOOP("paginox::ResultText", "%1：%2"))
        .arg(fromUtf8(reason.part), words);
}

// A label is translated only if it equals an entry of translatedTexts byte for byte. Another label
// is returned unchanged, so a new label that needs translating has to be added to that table.
QString displayedResultText(const std::string& label) {
    for (const char* text : translatedTexts)
        if (label == text)
            return QCoreApplication::translate(context, text);
    return QString::fromStdString(label);
}

QString displayedReason(const std::string& reason) {
    constexpr std::string_view cannotBeRead = "cannot be read: ";
    // rfind with position 0 tests only the start of the string, so the phrase further inside a
    // reason does not count. A reason without this prefix is shown untranslated.
    if (reason.rfind(cannotBeRead, 0) != 0)
        return QString::fromStdString(reason);
    // From "cannot be read: not a regular file" this leaves "not a regular file", which has a
    // translated sentence of its own.
    const std::string why = reason.substr(cannotBeRead.size());
    if (why == "not a regular file")
        return QCoreApplication::translate("paginox::ResultText",
                                           "読み込めません：通常のファイルではありません");
    // The rest is the system's own text for the error.
    return QCoreApplication::translate("paginox::ResultText", "読み込めません：%1")
        .arg(QString::fromStdString(why));
}

} // namespace paginox
