#pragma once

#include <paginox/ReadDocument.h>
#include <paginox/menu_bar_placement.h>

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QThreadPool;
class QSplitter;
class QTableView;
class QToolButton;

namespace paginox {

class BatchFilterModel;
class DetailsPane;
class BatchTableModel;
class FillingColumn;
class FilterBox;
class FolderReading;
struct BatchRow;

// Lists the documents beneath a folder as they are read: name, folder, release, edition,
// build, size and time of the last change, in the folder walk's order until the user sorts by
// a column. The table filters on any column; Copy puts the selected rows on the clipboard,
// Export writes the rows shown as CSV. The table has the focus; Find goes to the filter box.
// The threads that read the documents of every batch window, one per core.
QThreadPool& batchReadingPool();

class BatchWindow final : public QMainWindow {
    Q_OBJECT
public:
    // applicationMenuBar holds the shared menu items, among them clcopy and exportRows.
    BatchWindow(const QString& folder, QMenuBar* applicationMenuBar, MenuBarPlacement placement);
    ~BatchWindow() override;

    QLineEdit* filterBox() const;
    QTableView* table() const { return table_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* stopButton() const { return stopButton_; }
    QLabel* summary() const { return summary_; }
    DetailsPane* detailsPane() const { return detailsPane_; }
    // Opens and closes the details pane, at the table's right edge.
    QToolButton* paneButton() const { return paneButton_; }
    bool isPaneOpen() const { return paneOpen_; }
    // Opens or closes the details pane, as the user chose; the choice holds for the next
    // batch windows, in this run and the next.
    void setPaneOpen(bool open);
    const BatchTableModel& rows() const { return *rows_; }
    // The row of the table's current index, if any.
    const BatchRow* currentRow() const;

    void Event_EnableMenuItems();
    // Puts the selected rows, or else every row shown, on the clipboard, one line each, in the
    // table's order.
    bool _clcopy_Action();
    // Asks for a file and writes the rows shown there as CSV, in the table's order.
    bool _exportRows_Action();
    // Asks for a file and writes the PDF report of the rows shown there, in the table's order
    // (ReportSaving).
    bool _saveReport_Action();

    // Writes the rows shown as CSV to file; false with the reason in error when it cannot.
    bool writeCsv(const QString& file, QString* error) const;

signals:
    // The user opened a row (double-click or Return) of a document that was read.
    void documentChosen(const QString& path);
    // Reading has ended: every document was read or the user stopped.
    void readingFinished();

private:
    void createControls();
    void createFilterBox();
    void createTable();
    void createProgressLine();
    void sizeColumns();
    void sizeWindow();
    void createPaneButton();
    // The user dragged the divider between the table and the pane.
    void paneMoved();
    // Shows the pane's state on its button and menu item, and remembers it.
    void showPaneState(bool open);
    // Widens Name for the rows about to be added.
    void fitNameColumn(const std::vector<ReadDocument>& batch);
    // Shows and widens Folder for the rows added.
    void fitFolderColumn();
    // Shows Kind once a file of another kind than a document arrives.
    void showKindColumn();
    void addMenuHandlers();
    void addKeys();
    void startReading();
    void addRows(std::vector<ReadDocument>& batch);
    // Makes the first row shown the current one, until the user chooses a row.
    void makeFirstRowCurrent();
    void filter();
    void showFound(int total);
    void showProgress();
    void endReading();
    void showSummary();
    QString summaryText() const;
    void openRow(const QModelIndex& index);
    // The row behind an index of the table.
    const BatchRow& rowAt(const QModelIndex& shown) const;
    // The rows the table shows, in its order.
    std::vector<const BatchRow*> shownRows() const;

    const std::filesystem::path folder_;
    const QPointer<QMenuBar> applicationMenuBar_;
    BatchTableModel* rows_;
    BatchFilterModel* shownRows_;
    FolderReading* reading_ = nullptr;
    int total_ = -1;
    bool ended_ = false;
    FilterBox* filterBox_ = nullptr;
    QTableView* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QLabel* summary_ = nullptr;
    DetailsPane* detailsPane_ = nullptr;
    QSplitter* tableAndDetails_ = nullptr;
    QToolButton* paneButton_ = nullptr;
    bool paneOpen_ = false;
    int paneWidth_ = 0;
    FillingColumn* nameColumn_ = nullptr;
    int nameNeeds_ = 0;
    int folderNeeds_ = 0;
    qsizetype foldersFitted_ = 0;
    bool rowChosen_ = false;
    bool choosingFirstRow_ = false;
};

} // namespace paginox
