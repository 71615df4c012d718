#include "BatchWindow.h"

#include "BatchFilterModel.h"
#include "BatchTableModel.h"
#include "menu_routing.h"
#include <paginox/FolderReading.h>
#include <paginox/csv_record.h>
#include <paginox/export_format.h>

#include <paginox/menu_items.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace paginox {

namespace {

constexpr int filterDelay = 150; // milliseconds of typing pause before the table is filtered

// The threads that read the documents of every batch window, one per core. Not Qt's global
// pool: the raster paint engine waits for that one's threads while it draws.
QThreadPool& readingPool() {
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(QThread::idealThreadCount());
        return threads;
    }();
    return *pool;
}

// Counts as the summary shows them: "1,234".
QString count(qsizetype n) {
    return QLocale(QLocale::English).toString(qint64(n));
}

// A field of a Copy line; tabs and line breaks in it would split the line or the fields.
QString copyField(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = QChar::ReplacementCharacter;
    return text;
}

} // namespace

BatchWindow::BatchWindow(const QString& folder, QMenuBar* applicationMenuBar,
                         MenuBarPlacement placement)
    : folder_(QFileInfo(folder).absoluteFilePath().toStdString()),
      applicationMenuBar_(applicationMenuBar), rows_(new BatchTableModel(folder_, this)),
      shownRows_(new BatchFilterModel(rows_, this)) {
    if (placement == MenuBarPlacement::PerWindow)
        setMenuBar(menuBarSharing(applicationMenuBar_));
    setWindowTitle(QFileInfo(folder).fileName().isEmpty() ? folder : QFileInfo(folder).fileName());
    setAttribute(Qt::WA_DeleteOnClose);
    // Documents and folders dropped here are taken in by the application.
    setAcceptDrops(true);
    createControls();
    addMenuHandlers();
    resize(900, 520);
    startReading();
}

BatchWindow::~BatchWindow() {
    // The workers end before the rows they would add.
    delete reading_;
}

void BatchWindow::createControls() {
    filterBox_ = new QLineEdit;
    filterBox_->setObjectName(QStringLiteral("filterBox"));
    filterBox_->setPlaceholderText(QStringLiteral("Filter"));
    filterBox_->setClearButtonEnabled(true);
    auto* filterDelayTimer = new QTimer(this);
    filterDelayTimer->setSingleShot(true);
    filterDelayTimer->setInterval(filterDelay);
    connect(filterBox_, &QLineEdit::textChanged, filterDelayTimer, qOverload<>(&QTimer::start));
    connect(filterDelayTimer, &QTimer::timeout, this,
            [this] { shownRows_->setFilterText(filterBox_->text()); });

    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("table"));
    table_->setModel(shownRows_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Rows of one height, so that the view never measures the many rows it does not show.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Rows stay in the order they arrive until the user sorts by a column.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    const int widths[] = {220, 140, 170, 130, 90, 70};
    for (int column = 0; column < int(std::size(widths)); ++column)
        table_->setColumnWidth(column, widths[column]);
    connect(table_, &QTableView::activated, this, &BatchWindow::openRow);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [] { updateMenuItems(); });

    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 0);
    progress_->setTextVisible(true);
    stopButton_ = new QPushButton(QStringLiteral("Stop"));
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    stopButton_->setShortcut(QKeySequence(Qt::Key_Escape));
    stopButton_->setAutoDefault(false);
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->hide();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_, 1);
    bottom->addWidget(stopButton_);
    bottom->addWidget(summary_, 1);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(filterBox_);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    setCentralWidget(content);
}

void BatchWindow::addMenuHandlers() {
    bindMenuHandler(this, QStringLiteral("clcopy"), [this] { return _clcopy_Action(); });
    bindMenuHandler(this, QStringLiteral("exportRows"), [this] { return _exportRows_Action(); });
    bindEnableHandler(this, [this] { Event_EnableMenuItems(); });
}

void BatchWindow::startReading() {
    reading_ = new FolderReading(folder_, readingPool());
    connect(reading_, &FolderReading::documentsFound, this, &BatchWindow::showFound);
    connect(reading_, &FolderReading::documentsRead, this,
            [this](std::vector<ReadDocument>& batch) {
                const bool first = rows_->rowCount() == 0;
                rows_->append(std::move(batch));
                showProgress();
                if (first)
                    updateMenuItems();
            });
    connect(reading_, &FolderReading::finished, this, [this] {
        showSummary();
        emit readingFinished();
    });
    connect(stopButton_, &QPushButton::clicked, reading_, &FolderReading::stop);
}

void BatchWindow::showFound(int total) {
    total_ = total;
    progress_->setRange(0, std::max(total, 1));
    showProgress();
}

void BatchWindow::showProgress() {
    if (total_ < 0)
        return;
    progress_->setValue(std::min(rows_->rowCount(), progress_->maximum()));
    progress_->setFormat(count(rows_->rowCount()) + QStringLiteral(" / ") + count(total_));
}

void BatchWindow::showSummary() {
    const QString unreadable =
        count(rows_->unreadableCount()) + QStringLiteral(" could not be read");
    const QString documents =
        rows_->rowCount() == 1 ? QStringLiteral(" document, ") : QStringLiteral(" documents, ");
    if (reading_->wasStopped() && rows_->rowCount() != total_) {
        const QString of = total_ < 0 ? QString() : QStringLiteral(" of ") + count(total_);
        summary_->setText(QStringLiteral("Stopped after ") + count(rows_->rowCount()) + of +
                          documents + unreadable);
    } else {
        summary_->setText(count(rows_->rowCount()) + documents + unreadable);
    }
    progress_->hide();
    stopButton_->hide();
    summary_->show();
}

void BatchWindow::openRow(const QModelIndex& index) {
    const BatchRow& row = rows_->row(shownRows_->mapToSource(index).row());
    if (row.facts)
        emit documentChosen(QString::fromStdString(row.path.string()));
}

void BatchWindow::Event_EnableMenuItems() {
    if (QAction* copy = findMenuItem(applicationMenuBar_, QStringLiteral("clcopy")))
        copy->setEnabled(table_->selectionModel()->hasSelection());
    if (QAction* exportRows = findMenuItem(applicationMenuBar_, QStringLiteral("exportRows")))
        exportRows->setEnabled(rows_->rowCount() > 0);
}

bool BatchWindow::_clcopy_Action() {
    QModelIndexList selected = table_->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    for (const QModelIndex& index : selected) {
        const BatchRow& row = rows_->row(shownRows_->mapToSource(index).row());
        lines += QStringList{copyField(row.name), copyField(row.release), copyField(row.edition),
                             copyField(row.build)}
                     .join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    return false;
}

bool BatchWindow::_exportRows_Action() {
    const QString suggested =
        QDir::home().filePath(QString::fromStdString(folder_.filename().string()) + ".csv");
    const QString file =
        QFileDialog::getSaveFileName(this, QString(), suggested, QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return false;
    QString error;
    if (!writeCsv(file, &error))
        QMessageBox::warning(this, QString(),
                             QStringLiteral("The CSV file could not be written: ") + error);
    return false;
}

std::vector<int> BatchWindow::rowsInTableOrder() const {
    std::vector<int> order(std::size_t(rows_->rowCount()));
    std::iota(order.begin(), order.end(), 0);
    const int column = shownRows_->sortColumn();
    if (column < 0)
        return order;
    const bool descending = shownRows_->sortOrder() == Qt::DescendingOrder;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? rows_->lessThan(column, b, a) : rows_->lessThan(column, a, b);
    });
    return order;
}

bool BatchWindow::writeCsv(const QString& file, QString* error) const {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    out.write(csvByteOrderMark + csvRecord(exportHeader()));
    for (const int index : rowsInTableOrder()) {
        const BatchRow& row = rows_->row(index);
        const QFileInfo document(QString::fromStdString(row.path.string()));
        out.write(csvRecord(row.facts ? exportFields(document, row.name, *row.facts)
                                      : exportFields(document, row.name, row.release)));
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace paginox
