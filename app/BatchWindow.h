#pragma once

#include <paginox/menu_bar_placement.h>

#include <QMainWindow>
#include <QPointer>

#include <filesystem>

class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;

namespace paginox {

class BatchFilterModel;
class BatchTableModel;
class FolderReading;

// Lists the documents beneath a folder as they are read: name, folder, release, edition,
// build, size and time of the last change. The table sorts by any column and filters on any;
// Copy puts the selected rows on the clipboard, Export writes all rows as CSV.
class BatchWindow final : public QMainWindow {
    Q_OBJECT
public:
    // applicationMenuBar holds the shared menu items, among them clcopy and exportRows.
    BatchWindow(const QString& folder, QMenuBar* applicationMenuBar, MenuBarPlacement placement);
    ~BatchWindow() override;

    QLineEdit* filterBox() const { return filterBox_; }
    QTableView* table() const { return table_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* stopButton() const { return stopButton_; }
    QLabel* summary() const { return summary_; }
    const BatchTableModel& rows() const { return *rows_; }

    void Event_EnableMenuItems();
    // Puts the selected rows on the clipboard, one line each, in the table's order.
    bool _clcopy_Action();
    // Asks for a file and writes all rows there as CSV, in the table's order.
    bool _exportRows_Action();

    // Writes all rows as CSV to file; false with the reason in error when it cannot.
    bool writeCsv(const QString& file, QString* error) const;

signals:
    // The user opened a row (double-click or Return) of a document that was read.
    void documentChosen(const QString& path);
    // Reading has ended: every document was read or the user stopped.
    void readingFinished();

private:
    void createControls();
    void addMenuHandlers();
    void startReading();
    void showFound(int total);
    void showProgress();
    void showSummary();
    void openRow(const QModelIndex& index);
    // The rows of the model in the order of the table's sort, the filtered-out ones included.
    std::vector<int> rowsInTableOrder() const;

    const std::filesystem::path folder_;
    const QPointer<QMenuBar> applicationMenuBar_;
    BatchTableModel* rows_;
    BatchFilterModel* shownRows_;
    FolderReading* reading_ = nullptr;
    int total_ = -1;
    QLineEdit* filterBox_ = nullptr;
    QTableView* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace paginox
