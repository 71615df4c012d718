#pragma once

#include <paginox/ReadDocument.h>

#include <QAbstractTableModel>
#include <QStringList>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace paginox {

// One row of a batch window: a document beneath the chosen folder, or a place that could not be
// read.
struct BatchRow {
    std::filesystem::path path;
    QString name;
    QString folder;                     // relative to the chosen folder; empty at its top
    QString kind;                       // as its facts say, or as its name promises when unread
    std::optional<DocumentFacts> facts; // empty when it could not be read
    QString release;                    // for a row that could not be read, the reason shown
    QString edition; // for a file that is not what its name says, why
    QString build;
    QString preflight; // the verdict in brief; empty where there is none
    // The verdict's errors and warnings, for sorting by severity; -1 where there is none.
    int errors = -1;
    int warnings = -1;
    qint64 size = -1;     // bytes; -1 when not known
    qint64 modified = -1; // milliseconds since 1970 (UTC); -1 when not known
    QString sizeText;     // as shown
    QString modifiedText; // as shown
};

// The rows of a batch window, in the folder walk's order (by path, as the command line lists
// them) whatever order they arrive in.
class BatchTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Name,
        Folder,
        Kind,
        Release,
        Edition,
        Build,
        Preflight,
        Size,
        Modified,
        ColumnCount
    };
    // True for a row that could not be read.
    static constexpr int UnreadableRole = Qt::UserRole;

    explicit BatchTableModel(std::filesystem::path folder, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Adds one row per document, each at its place in the walk's order.
    void append(std::vector<ReadDocument>&& documents);

    const BatchRow& row(int row) const { return rows_[std::size_t(row)]; }
    int unreadableCount() const { return unreadable_; }
    // Files with a document's name that are not InDesign documents.
    int notDocumentCount() const { return notDocuments_; }
    // The files read, counted by kind; kinds without a file are left out.
    const std::map<FileKind, int>& kindCounts() const { return kinds_; }
    // True once a row is of another kind than a document (a template, an IDML package, ...).
    bool holdsOtherKinds() const { return otherKinds_; }
    // The rows' folders below the chosen one, each once; none when every row lies in it.
    const QStringList& folders() const { return folders_; }

    // True when row comes before other by column: names in the walk's order, releases and
    // builds as versions, sizes and times by number, other texts in natural order.
    bool lessThan(int column, int row, int other) const;
    // True when any column's text of row contains text, ignoring case.
    bool matches(int row, const QString& text) const;

private:
    BatchRow rowOf(ReadDocument&& document);
    QString text(const BatchRow& row, int column) const;
    // The one copy of a result label that many rows show, as the window shows it (in the user's
    // language), so that they share its storage.
    QString sharedLabel(const std::string& label);
    // And for a reason a document could not be read.
    QString sharedReason(const std::string& reason);
    // And for a kind of file, as the window names it, which notes a kind other than a
    // document.
    QString sharedKind(FileKind kind);
    // And for a folder, which it adds to folders_ when it is new.
    QString sharedFolder(const std::string& folder);

    const std::filesystem::path folder_;
    std::vector<BatchRow> rows_;
    int unreadable_ = 0;
    int notDocuments_ = 0;
    std::map<FileKind, int> kinds_;
    bool otherKinds_ = false;
    std::unordered_map<std::string, QString> sharedLabels_;
    std::unordered_map<std::string, QString> sharedReasons_;
    std::unordered_map<std::string, QString> sharedFolders_;
    std::map<FileKind, QString> sharedKinds_;
    QStringList folders_;
};

} // namespace paginox
