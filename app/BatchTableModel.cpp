/*
 * Turns documents read from a folder into finished table rows and keeps them sorted by path while
 * they arrive in batches. The append method builds each row through rowOf, raises the counts and
 * inserts sorted runs between the model's insert signals. Cell texts are worked out once, at that
 * point, so that display, filtering and sorting read stored values. Texts that repeat across rows
 * come from maps holding one copy each, and looking up a kind or a folder there also keeps
 * otherKinds_ and folders_ up to date.
 */
#include "BatchTableModel.h"

#include "natural_order.h"

#include <paginox/details_texts.h>
#include <paginox/file_kind.h>
#include <paginox/kind_texts.h>
#include <paginox/preflight_texts.h>
#include <paginox/result_labels.h>
#include <paginox/result_texts.h>

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QStyle>

#include <algorithm>
#include <iterator>
#include <utility>

namespace paginox {

namespace {

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

// A row without facts is not cut short; it counts as unreadable instead.
bool isCutShort(const BatchRow& row) {
    return row.facts && row.facts->complete == false;
}

// The one copy of text as shown, so that the rows showing it share its storage.
QString sharedIn(std::unordered_map<std::string, QString>& copies, const std::string& text,
                 QString (*shown)(const std::string&)) {
    // One lookup both finds and adds: a null string is put in only for a new text, so the
    // conversion runs once for each distinct text.
    const auto [place, added] = copies.try_emplace(text);
    if (added)
        place->second = shown(text);
    return place->second;
}

// Rows that could not be read first, then files that are not documents, then releases by
// their version numbers.
std::pair<int, int> releaseOrder(const BatchRow& row) {
    // Pairs compare from left to right, so {20, 9} comes before {20, 10}. A document without
    // version numbers gives {0, 0}, still after both negative groups.
    if (!row.facts)
        return {-2, 0};
    if (!row.facts->isDocument)
        return {-1, 0};
    return {row.facts->major.value_or(0), row.facts->minor.value_or(0)};
}

// The walk lists each folder's entries by the bytes of their names, a subfolder's documents in
// its place: the order of the paths compared name by name.
bool inWalkOrder(const BatchRow& a, const BatchRow& b) {
    // Paths compare element by element, so a/z comes before a.b/c, although as plain text the dot
    // would sort before the slash.
    return a.path < b.path;
}

} // namespace

BatchTableModel::BatchTableModel(std::filesystem::path folder, QObject* parent)
    : QAbstractTableModel(parent), folder_(std::move(folder)) {}

int BatchTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int BatchTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString BatchTableModel::text(const BatchRow& row, int column) const {
    switch (column) {
    case Name:
        return row.name;
    case Folder:
        return row.folder;
    case Kind:
        return row.kind;
    case Release:
        return row.release;
    case Edition:
        return row.edition;
    case Build:
        return row.build;
    case Preflight:
        return row.preflight;
    case Size:
        return row.sizeText;
    case Modified:
        return row.modifiedText;
    default:
        return QString();
    }
}

QVariant BatchTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const BatchRow& shown = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(shown, index.column());
    case Qt::ToolTipRole:
        // Tested before the general path case, which also matches Name and would leave out the
        // warning.
        if (index.column() == Name && isCutShort(shown))
            return fromPath(shown.path) + QLatin1Char('\n') + cutShortText();
        if (index.column() == Name || index.column() == Folder)
            return fromPath(shown.path);
        // The reason a row could not be read is often longer than its column.
        return index.column() == Release && !shown.facts ? shown.release : QVariant();
    case Qt::DecorationRole:
        // A document cut short is marked where the eye looks first.
        return index.column() == Name && isCutShort(shown)
                   ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)
                   : QVariant();
    // The answer does not depend on the column, so any cell tells whether its row was read.
    case UnreadableRole:
        return !shown.facts;
    case Qt::TextAlignmentRole:
        return index.column() == Size ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return QVariant();
    }
}

QVariant BatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Name:
        return tr("名前");
    case Folder:
        return tr("フォルダ");
    case Kind:
        return tr("種類");
    case Release:
        return tr("リリース");
    case Edition:
        return tr("エディション");
    case Build:
        return tr("ビルド");
    case Preflight:
        return tr("印刷前チェック");
    case Size:
        return tr("サイズ");
    case Modified:
        return tr("変更日");
    default:
        return QVariant();
    }
}

QString BatchTableModel::sharedKind(FileKind kind) {
    // Once set, the flag stays set, whatever kinds follow.
    otherKinds_ = otherKinds_ || kind != FileKind::Document;
    QString& shown = sharedKinds_[kind];
    // A kind not seen before gets a null string from the map, which marks it as not yet worded.
    if (shown.isNull())
        shown = displayedKind(kind);
    return shown;
}

QString BatchTableModel::sharedFolder(const std::string& folder) {
    // The map grows only for a new folder, so comparing its size before and after adds each folder
    // to the list once. New folders go at the end, which lets the window measure just those past
    // the ones it has fitted.
    const std::size_t known = sharedFolders_.size();
    QString shown = sharedIn(sharedFolders_, folder, fromText);
    if (sharedFolders_.size() > known)
        folders_ += shown;
    return shown;
}

QString BatchTableModel::sharedLabel(const std::string& label) {
    return sharedIn(sharedLabels_, label, displayedResultText);
}

QString BatchTableModel::sharedReason(const std::string& reason) {
    return sharedIn(sharedReasons_, reason, displayedReason);
}

BatchRow BatchTableModel::rowOf(ReadDocument&& document) {
    BatchRow row;
    // The path is moved out of the document, so everything below reads it from the row.
    row.path = std::move(document.path);
    row.name = fromPath(row.path.filename());
    // Worked out from the path texts without asking the disk. With /a/b chosen, /a/b/c/d.indd
    // gives "c", and a file directly in /a/b gives ".", which is stored as an empty folder.
    const std::filesystem::path folder = row.path.parent_path().lexically_relative(folder_);
    row.folder = folder == "." ? QString() : sharedFolder(folder.string());
    if (auto* facts = std::get_if<DocumentFacts>(&document.outcome)) {
        const ResultLabels labels = labelsFor(*facts);
        row.release = sharedLabel(labels.release);
        row.edition = sharedLabel(labels.edition);
        row.build = sharedLabel(labels.build);
        // A file that is not what its name says keeps the kind its name promises, and says why
        // beneath the release, as its result window does.
        row.kind = sharedKind(facts->kind);
        if (facts->notWhatItsNameSays)
            row.edition = displayedNotAsNamedReason(*facts->notWhatItsNameSays);
        // Moved only after the labels, kind and reason have been read from it.
        row.facts = std::move(*facts);
        if (document.verdict) {
            row.preflight = preflightVerdictText(*document.verdict);
            row.errors = document.verdict->errors;
            row.warnings = document.verdict->warnings;
        }
    } else {
        const std::string& reason = std::get<InspectionFailure>(document.outcome).reason;
        row.release = sharedReason(reason);
        // An unreadable file still shows the kind its name promises.
        if (const auto kind = kindOfName(row.path.filename().string()))
            row.kind = sharedKind(*kind);
    }
    // Size and time are taken from the disk as the row is built. A file gone by then keeps -1 for
    // both and empty texts, and sorts before the files with known values.
    const QFileInfo file(fromPath(row.path));
    if (file.exists()) {
        row.size = file.size();
        const QDateTime modified = file.lastModified();
        row.modified = modified.toMSecsSinceEpoch();
        static const QLocale locale = QLocale::system();
        row.sizeText = locale.formattedDataSize(row.size, 1, QLocale::DataSizeTraditionalFormat);
        row.modifiedText = modified.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    return row;
}

void BatchTableModel::append(std::vector<ReadDocument>&& documents) {
    std::vector<BatchRow> arrived;
    arrived.reserve(documents.size());
    for (ReadDocument& document : documents) {
        arrived.push_back(rowOf(std::move(document)));
        const std::optional<DocumentFacts>& facts = arrived.back().facts;
        // Each row raises exactly one count, so together they add up to the rows. They rise before
        // the rows go in, so during the insert signals they can run ahead of rowCount.
        if (!facts)
            ++unreadable_;
        else if (!facts->isDocument)
            ++notDocuments_;
        else
            ++kinds_[facts->kind];
    }
    // The binary searches below need the arrivals in the same order as rows_.
    std::sort(arrived.begin(), arrived.end(), inWalkOrder);
    // Mostly one run at the end; a document that took longer than those after it fills a gap.
    for (auto next = arrived.begin(); next != arrived.end();) {
        // Finds the first held row after next; the arrivals before that row form one run. With a,
        // d, g held and b, c, e arriving, b and c go in at index 1, then e at index 4. As place
        // lies strictly after next, a run holds at least one row and the loop moves on.
        const auto place = std::upper_bound(rows_.begin(), rows_.end(), *next, inWalkOrder);
        const auto last = place == rows_.end()
                              ? arrived.end()
                              : std::lower_bound(next, arrived.end(), *place, inWalkOrder);
        const int first = int(place - rows_.begin());
        // The last index is inclusive, hence the -1.
        beginInsertRows(QModelIndex(), first, first + int(last - next) - 1);
        // Inserting can move the stored rows, so references from row() must not be kept across an
        // append. It also invalidates place, which is searched for afresh on each pass.
        rows_.insert(place, std::make_move_iterator(next), std::make_move_iterator(last));
        endInsertRows();
        next = last;
    }
}

bool BatchTableModel::lessThan(int column, int row, int other) const {
    // The parameter hides the method of the same name, hence this->.
    const BatchRow& a = this->row(row);
    const BatchRow& b = this->row(other);
    switch (column) {
    case Name:
        return inWalkOrder(a, b);
    case Release:
        if (releaseOrder(a) != releaseOrder(b))
            return releaseOrder(a) < releaseOrder(b);
        // Rows with the same pair, say {20, 1}, are told apart by their build texts.
        return naturalCompare(a.build, b.build) < 0;
    // A row without a verdict holds {-1, -1} and comes before {0, 0}; {0, 9} comes before {1, 0},
    // as one error outweighs any number of warnings.
    case Preflight:
        // By severity: no verdict, no problems, warnings, errors.
        return std::pair(a.errors, a.warnings) < std::pair(b.errors, b.warnings);
    case Size:
        // Compares bytes rather than the shown texts, by which 900 kB would follow 2 MB.
        return a.size < b.size;
    case Modified:
        return a.modified < b.modified;
    default:
        return naturalCompare(text(a, column), text(b, column)) < 0;
    }
}

bool BatchTableModel::matches(int row, const QString& text) const {
    const BatchRow& candidate = this->row(row);
    // Searches the Kind text even while the window hides that column, so a row can match by a text
    // not on screen.
    for (int column = 0; column < ColumnCount; ++column)
        if (this->text(candidate, column).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace paginox
