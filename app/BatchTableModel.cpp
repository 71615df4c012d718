#include "BatchTableModel.h"

#include "natural_order.h"

#include <paginox/result_labels.h>
#include <paginox/result_texts.h>

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <utility>

namespace paginox {

namespace {

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Rows that could not be read first, then files that are not documents, then releases by
// their version numbers.
std::pair<int, int> releaseOrder(const BatchRow& row) {
    if (!row.facts)
        return {-2, 0};
    if (!row.facts->isDocument)
        return {-1, 0};
    return {row.facts->major.value_or(0), row.facts->minor.value_or(0)};
}

} // namespace

BatchTableModel::BatchTableModel(std::filesystem::path folder, QObject* parent)
    : QAbstractTableModel(parent), folder_(std::move(folder)) {}

int BatchTableModel::rowCount(const QModelIndex& parent) const {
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
    case Release:
        return row.release;
    case Edition:
        return row.edition;
    case Build:
        return row.build;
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
        return index.column() == Name || index.column() == Folder ? fromPath(shown.path)
                                                                  : QVariant();
    case Qt::ForegroundRole:
        return shown.facts ? QVariant() : QBrush(QColor(176, 0, 0));
    case Qt::TextAlignmentRole:
        return index.column() == Size ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return QVariant();
    }
}

QVariant BatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles{QStringLiteral("Name"),    QStringLiteral("Folder"),
                                    QStringLiteral("Release"), QStringLiteral("Edition"),
                                    QStringLiteral("Build"),   QStringLiteral("Size"),
                                    QStringLiteral("Modified")};
    return titles.value(section);
}

QString BatchTableModel::shared(const std::string& text) {
    const auto [place, added] = sharedTexts_.try_emplace(text);
    if (added)
        place->second = QString::fromStdString(text);
    return place->second;
}

QString BatchTableModel::sharedLabel(const std::string& label) {
    const auto [place, added] = sharedLabels_.try_emplace(label);
    if (added)
        place->second = displayedResultText(label);
    return place->second;
}

BatchRow BatchTableModel::rowOf(ReadDocument&& document) {
    BatchRow row;
    row.path = std::move(document.path);
    row.name = fromPath(row.path.filename());
    const std::filesystem::path folder = row.path.parent_path().lexically_relative(folder_);
    row.folder = folder == "." ? QString() : shared(folder.string());
    if (auto* facts = std::get_if<DocumentFacts>(&document.outcome)) {
        const ResultLabels labels = labelsFor(*facts);
        row.release = sharedLabel(labels.release);
        row.edition = sharedLabel(labels.edition);
        row.build = sharedLabel(labels.build);
        row.facts = std::move(*facts);
    } else {
        row.release = shared(std::get<InspectionFailure>(document.outcome).reason);
    }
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
    if (documents.empty())
        return;
    const int first = int(rows_.size());
    beginInsertRows(QModelIndex(), first, first + int(documents.size()) - 1);
    rows_.reserve(rows_.size() + documents.size());
    for (ReadDocument& document : documents) {
        rows_.push_back(rowOf(std::move(document)));
        if (!rows_.back().facts)
            ++unreadable_;
    }
    endInsertRows();
}

bool BatchTableModel::lessThan(int column, int row, int other) const {
    const BatchRow& a = this->row(row);
    const BatchRow& b = this->row(other);
    switch (column) {
    case Release:
        if (releaseOrder(a) != releaseOrder(b))
            return releaseOrder(a) < releaseOrder(b);
        return naturalCompare(a.build, b.build) < 0;
    case Size:
        return a.size < b.size;
    case Modified:
        return a.modified < b.modified;
    default:
        return naturalCompare(text(a, column), text(b, column)) < 0;
    }
}

bool BatchTableModel::matches(int row, const QString& text) const {
    const BatchRow& candidate = this->row(row);
    for (int column = 0; column < ColumnCount; ++column)
        if (this->text(candidate, column).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace paginox
