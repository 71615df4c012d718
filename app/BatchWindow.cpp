#include "BatchWindow.h"

#include "BatchFilterModel.h"
#include "BatchTableModel.h"
#include "BatchTableView.h"
#include "FilterBox.h"
#include "RowDetailsReading.h"
#include "UnreadableRowDelegate.h"
#include "batch_report.h"
#include "menu_routing.h"
#include <paginox/FolderReading.h>
#include <paginox/csv_record.h>
#include <paginox/export_format.h>

#include <paginox/DetailsPane.h>
#include <paginox/FillingColumn.h>
#include <paginox/PagePreviewView.h>
#include <paginox/kind_texts.h>
#include <paginox/menu_items.h>
#include <paginox/preflight_texts.h>
#include <paginox/profile_settings.h>
#include <paginox/result_texts.h>
#include <paginox/window_fit.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace paginox {

namespace {

constexpr int filterDelay = 150; // milliseconds of typing pause before the table is filtered
constexpr int rowsShownAtFirst = 20;

// Where the program keeps what it remembers between runs: the desktop's place for settings.
QSettings rememberedSettings() {
    return QSettings(QStringLiteral("paginox-desk"), QStringLiteral("paginox-desk"));
}
constexpr char paneOpenKey[] = "batchWindow/detailsPaneOpen";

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

// The widest texts a column holds in most folders, so that they show whole at the start. The
// name is a typical document name; the others are the longest their kind usually gets.
QStringList typicalTexts(int column) {
    const QLocale locale = QLocale::system();
    switch (column) {
    case BatchTableModel::Name:
        return {QStringLiteral("Catalogue 2024 autumn (final).indd")};
    case BatchTableModel::Kind:
        return {displayedKind(FileKind::Template), displayedKind(FileKind::InCopy)};
    case BatchTableModel::Release:
        return {QStringLiteral("Adobe InDesign CC 2019"),
                displayedResultText("InDesign書類ではありません")};
    case BatchTableModel::Edition:
        return {QStringLiteral("Macintosh Edition")};
    case BatchTableModel::Build:
        return {QStringLiteral("20.10.0.123")};
    case BatchTableModel::Preflight: {
        PreflightVerdict problems;
        problems.errors = 2;
        problems.warnings = 5;
        PreflightVerdict notJudged;
        notJudged.unknown.assign(4, PreflightCheck::Resolution);
        return {preflightVerdictText(problems), preflightVerdictText(notJudged)};
    }
    case BatchTableModel::Size:
        return {locale.formattedDataSize(999, 1, QLocale::DataSizeTraditionalFormat),
                locale.formattedDataSize(999'900'000, 1, QLocale::DataSizeTraditionalFormat)};
    case BatchTableModel::Modified:
        return {QStringLiteral("2026-12-31 23:59")};
    default:
        return {};
    }
}

// The columns after Name, Folder and Kind, which show from the start as wide as their typical
// texts.
constexpr int firstTypicalColumn = BatchTableModel::Kind + 1;
// The last of the columns that answer, which stay in sight while Name gives up width.
constexpr int lastAnswerColumn = BatchTableModel::Preflight;

// The width of the widest of texts, with room for the cell's margins and the focus frame.
int widthFor(const QStringList& texts, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + 2 * metrics.averageCharWidth();
}

} // namespace

// Not Qt's global pool: the raster paint engine waits for that one's threads while it draws.
QThreadPool& batchReadingPool() {
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(QThread::idealThreadCount());
        return threads;
    }();
    return *pool;
}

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
    addKeys();
    sizeColumns();
    sizeWindow();
    startReading();
}

BatchWindow::~BatchWindow() {
    // The workers end before the rows they would add.
    delete reading_;
}

QLineEdit* BatchWindow::filterBox() const {
    return filterBox_;
}

void BatchWindow::createControls() {
    createFilterBox();
    createTable();
    createProgressLine();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_, 1);
    bottom->addWidget(stopButton_);
    bottom->addWidget(summary_, 1);
    // The current row's details beside the table, in a pane the user may close.
    detailsPane_ = new DetailsPane;
    new RowDetailsReading(
        table_->selectionModel(), [this](const QModelIndex& index) { return &rowAt(index); },
        detailsPane_);
    tableAndDetails_ = new QSplitter;
    tableAndDetails_->addWidget(table_);
    tableAndDetails_->addWidget(detailsPane_);
    tableAndDetails_->setStretchFactor(0, 1);
    tableAndDetails_->setCollapsible(0, false);
    connect(tableAndDetails_, &QSplitter::splitterMoved, this, &BatchWindow::paneMoved);
    createPaneButton();
    auto* top = new QHBoxLayout;
    top->addWidget(filterBox_, 1);
    top->addWidget(paneButton_);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addWidget(tableAndDetails_, 1);
    layout->addLayout(bottom);
    setCentralWidget(content);
    // Tab goes from top to bottom, the table before the pane beside it.
    setTabOrder(filterBox_, paneButton_);
    setTabOrder(paneButton_, table_);
    setTabOrder(table_, detailsPane_->previews()->pages());
    setTabOrder(detailsPane_->previews()->pages(), stopButton_);
    // Ctrl+A, Ctrl+C right away copy every row.
    table_->setFocus();
}

void BatchWindow::createPaneButton() {
    paneButton_ = new QToolButton;
    paneButton_->setObjectName(QStringLiteral("paneButton"));
    paneButton_->setText(tr("詳細パネル"));
    paneButton_->setCheckable(true);
    paneButton_->setFocusPolicy(Qt::TabFocus);
    if (QAction* item = findMenuItem(applicationMenuBar_, QStringLiteral("detailsPane")))
        paneButton_->setToolTip(tr("選んだ行の詳細を表示するパネルを開閉します（%1）")
                                    .arg(item->shortcut().toString(QKeySequence::NativeText)));
    connect(paneButton_, &QToolButton::clicked, this, &BatchWindow::setPaneOpen);
}

void BatchWindow::createFilterBox() {
    filterBox_ = new FilterBox;
    filterBox_->setObjectName(QStringLiteral("filterBox"));
    filterBox_->setPlaceholderText(tr("絞り込み"));
    filterBox_->setAccessibleName(tr("絞り込み"));
    filterBox_->setAccessibleDescription(tr("この文字をどれかの列に含む行だけを表に示します"));
    auto* filterDelayTimer = new QTimer(this);
    filterDelayTimer->setSingleShot(true);
    filterDelayTimer->setInterval(filterDelay);
    connect(filterBox_, &QLineEdit::textChanged, filterDelayTimer, qOverload<>(&QTimer::start));
    connect(filterDelayTimer, &QTimer::timeout, this, &BatchWindow::filter);
    connect(filterBox_, &FilterBox::left, this, [this] { table_->setFocus(Qt::OtherFocusReason); });
}

void BatchWindow::createTable() {
    table_ = new BatchTableView;
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(tr("書類"));
    table_->setAccessibleDescription(tr("フォルダ内の書類のリリース、エディション、ビルド。Return "
                                        "で書類の結果ウィンドウを開きます"));
    // Arrows move among the cells; Tab goes on to the next control.
    table_->setTabKeyNavigation(false);
    table_->setModel(shownRows_);
    table_->setItemDelegate(new UnreadableRowDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // A long name keeps its end, which tells documents from templates.
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->verticalHeader()->hide();
    // Rows stay in the walk's order until the user sorts by a column.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    connect(table_, &QTableView::activated, this, &BatchWindow::openRow);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        rowChosen_ = rowChosen_ || !choosingFirstRow_;
        updateMenuItems();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { rowChosen_ = rowChosen_ || !choosingFirstRow_; });
}

void BatchWindow::createProgressLine() {
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 0);
    progress_->setTextVisible(true);
    progress_->setAccessibleName(tr("読み込んだ書類"));
    stopButton_ = new QPushButton(tr("中止"));
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    stopButton_->setAccessibleDescription(tr("フォルダの読み込みを中止します"));
    stopButton_->setAutoDefault(false);
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->hide();
}

void BatchWindow::sizeColumns() {
    const QFontMetrics metrics = table_->fontMetrics();
    QHeaderView* rowHeights = table_->verticalHeader();
    // Rows of one height, so that the view never measures the many rows it does not show.
    rowHeights->setSectionResizeMode(QHeaderView::Fixed);
    rowHeights->setMinimumSectionSize(metrics.height());
    rowHeights->setDefaultSectionSize(metrics.height() + metrics.height() / 3);
    QHeaderView* titles = table_->horizontalHeader();
    for (int column = firstTypicalColumn; column < BatchTableModel::ColumnCount; ++column)
        table_->setColumnWidth(column, std::max(titles->sectionSizeHint(column),
                                                widthFor(typicalTexts(column), metrics)));
    // Kind shows once a file of another kind than a document arrives.
    table_->setColumnWidth(BatchTableModel::Kind,
                           std::max(titles->sectionSizeHint(BatchTableModel::Kind),
                                    widthFor(typicalTexts(BatchTableModel::Kind), metrics)));
    table_->setColumnHidden(BatchTableModel::Kind, true);
    // Folder shows once a document lies below the chosen folder, as wide as its folders need.
    table_->setColumnHidden(BatchTableModel::Folder, true);
    folderNeeds_ = titles->sectionSizeHint(BatchTableModel::Folder);
    // The name takes the width the other columns leave. It gives up width first, losing its
    // middle down to some twenty characters, so that the answer stays in sight; where even
    // that would not do, it keeps a typical name's width and the table scrolls sideways.
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    nameColumn_ = new FillingColumn(table_, titles);
    nameNeeds_ = titles->sectionSizeHint(BatchTableModel::Name);
    nameColumn_->fill(BatchTableModel::Name, nameNeeds_);
    nameColumn_->keepInSight(lastAnswerColumn,
                             widthFor(typicalTexts(BatchTableModel::Name), metrics),
                             widthFor({QStringLiteral("Catalogue 2…al).indd")}, metrics));
}

void BatchWindow::fitNameColumn(const std::vector<ReadDocument>& batch) {
    QStringList names;
    for (const ReadDocument& document : batch)
        names += QString::fromStdString(document.path.filename().string());
    // Room for the warning sign before the name of a document cut short. Names wider than half
    // the screen always lose their middle; their tooltips hold the whole path.
    const int sign = table_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, table_) +
                     table_->fontMetrics().averageCharWidth();
    const int needs = std::min(widthFor(names, table_->fontMetrics()) + sign,
                               largestWindowSize(this).width() / 2);
    if (needs <= nameNeeds_)
        return;
    nameNeeds_ = needs;
    nameColumn_->fill(BatchTableModel::Name, nameNeeds_);
}

void BatchWindow::fitFolderColumn() {
    const QStringList& folders = rows_->folders();
    if (folders.size() == foldersFitted_)
        return;
    folderNeeds_ =
        std::max(folderNeeds_, widthFor(folders.mid(foldersFitted_), table_->fontMetrics()));
    foldersFitted_ = folders.size();
    // A deep folder loses its middle rather than taking the names' room.
    table_->setColumnWidth(BatchTableModel::Folder,
                           std::min(folderNeeds_, largestWindowSize(this).width() / 5));
    table_->setColumnHidden(BatchTableModel::Folder, false);
    nameColumn_->fill(BatchTableModel::Name, nameNeeds_);
}

void BatchWindow::showKindColumn() {
    if (!rows_->holdsOtherKinds() || !table_->isColumnHidden(BatchTableModel::Kind))
        return;
    table_->setColumnHidden(BatchTableModel::Kind, false);
    nameColumn_->fill(BatchTableModel::Name, nameNeeds_);
}

void BatchWindow::sizeWindow() {
    QHeaderView* titles = table_->horizontalHeader();
    // Folder and Kind are hidden until a document below the chosen folder, or a file of
    // another kind, arrives.
    int tableWidth = widthFor(typicalTexts(BatchTableModel::Name), table_->fontMetrics()) +
                     table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth();
    int answerWidth = tableWidth;
    for (int column = firstTypicalColumn; column < BatchTableModel::ColumnCount; ++column) {
        tableWidth += titles->sectionSize(column);
        if (column <= lastAnswerColumn)
            answerWidth += titles->sectionSize(column);
    }
    const int tableHeight = titles->sizeHint().height() +
                            rowsShownAtFirst * table_->verticalHeader()->defaultSectionSize() +
                            2 * table_->frameWidth();
    const QSize others = sizeHint() - table_->sizeHint();
    QSize wanted = others + QSize(tableWidth, tableHeight);
    const QSize largest = largestWindowSize(this);
    paneWidth_ = detailsPane_->sizeHint().width();
    const int paneAndHandle = paneWidth_ + tableAndDetails_->handleWidth();
    // The pane is as the user last left it; until then, open where the pane (counted in
    // others) fits beside the columns that answer.
    const QVariant remembered = rememberedSettings().value(QLatin1String(paneOpenKey));
    paneOpen_ = remembered.isValid() ? remembered.toBool()
                                     : others.width() + answerWidth <= largest.width();
    if (!paneOpen_)
        wanted.rwidth() -= paneAndHandle;
    const QSize size = wanted.boundedTo(largest);
    tableAndDetails_->setSizes(
        {size.width() - others.width() + paneAndHandle, paneOpen_ ? paneWidth_ : 0});
    paneButton_->setChecked(paneOpen_);
    resize(size);
}

void BatchWindow::setPaneOpen(bool open) {
    const QList<int> sizes = tableAndDetails_->sizes();
    const int width = sizes.value(0) + sizes.value(1);
    const int pane = open ? std::min(paneWidth_, width / 2) : 0;
    tableAndDetails_->setSizes({width - pane, pane});
    showPaneState(open);
}

void BatchWindow::paneMoved() {
    const int pane = tableAndDetails_->sizes().value(1);
    if (pane > 0)
        paneWidth_ = pane;
    if ((pane > 0) != paneOpen_)
        showPaneState(pane > 0);
}

void BatchWindow::showPaneState(bool open) {
    paneOpen_ = open;
    paneButton_->setChecked(open);
    rememberedSettings().setValue(QLatin1String(paneOpenKey), open);
    updateMenuItems();
}

void BatchWindow::addMenuHandlers() {
    bindMenuHandler(this, QStringLiteral("clcopy"), [this] { return _clcopy_Action(); });
    bindMenuHandler(this, QStringLiteral("exportRows"), [this] { return _exportRows_Action(); });
    bindMenuHandler(this, QStringLiteral("saveReport"), [this] { return _saveReport_Action(); });
    bindMenuHandler(this, QStringLiteral("detailsPane"), [this] {
        setPaneOpen(!paneOpen_);
        return false;
    });
    bindEnableHandler(this, [this] { Event_EnableMenuItems(); });
}

void BatchWindow::addKeys() {
    // Escape stops at once (a button's own shortcut would wait for its pressed look).
    connect(new QShortcut(Qt::Key_Escape, stopButton_), &QShortcut::activated, stopButton_,
            &QPushButton::click);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        filterBox_->setFocus(Qt::ShortcutFocusReason);
        filterBox_->selectAll();
    });
    filterBox_->passShortcutsOf(findMenuItem(applicationMenuBar_, QStringLiteral("exportRows")));
}

void BatchWindow::startReading() {
    reading_ = new FolderReading(folder_, batchReadingPool(), savedProfile());
    connect(reading_, &FolderReading::documentsFound, this, &BatchWindow::showFound);
    connect(reading_, &FolderReading::documentsRead, this, &BatchWindow::addRows);
    connect(reading_, &FolderReading::finished, this, &BatchWindow::endReading);
    connect(stopButton_, &QPushButton::clicked, reading_, &FolderReading::stop);
}

void BatchWindow::addRows(std::vector<ReadDocument>& batch) {
    const bool first = rows_->rowCount() == 0;
    fitNameColumn(batch);
    rows_->append(std::move(batch));
    makeFirstRowCurrent();
    fitFolderColumn();
    showKindColumn();
    showProgress();
    if (first)
        updateMenuItems();
}

void BatchWindow::makeFirstRowCurrent() {
    // Rows arrive in any order and take their places in the walk's; the first row stays the
    // current one, highlighted, until the user chooses another.
    if (rowChosen_)
        return;
    const QModelIndex first = shownRows_->index(0, 0);
    if (!first.isValid() || table_->currentIndex() == first)
        return;
    choosingFirstRow_ = true;
    table_->setCurrentIndex(first);
    choosingFirstRow_ = false;
}

void BatchWindow::filter() {
    shownRows_->setFilterText(filterBox_->text());
    if (ended_)
        showSummary();
    updateMenuItems();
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

void BatchWindow::endReading() {
    ended_ = true;
    showSummary();
    progress_->hide();
    stopButton_->hide();
    summary_->show();
    emit readingFinished();
}

void BatchWindow::showSummary() {
    summary_->setText(summaryText());
}

QString BatchWindow::summaryText() const {
    const int all = rows_->rowCount();
    const int notDocuments = rows_->notDocumentCount();
    const bool filtering = shownRows_->isFiltering();
    std::map<FileKind, int> shownKinds = rows_->kindCounts();
    int shownUnreadable = rows_->unreadableCount();
    int shownNotDocuments = notDocuments;
    if (filtering) {
        shownKinds.clear();
        shownUnreadable = shownNotDocuments = 0;
        for (const BatchRow* row : shownRows()) {
            if (!row->facts)
                ++shownUnreadable;
            else if (!row->facts->isDocument)
                ++shownNotDocuments;
            else
                ++shownKinds[row->facts->kind];
        }
    }
    // "3", or with a filter the rows shown of all: "3 / 5".
    const auto number = [filtering](int shown, int of) {
        return filtering ? QStringLiteral("%1 / %2").arg(count(shown), count(of)) : count(of);
    };
    QStringList parts;
    for (const auto& [kind, read] : rows_->kindCounts())
        parts += kindCountText(kind, read, number(shownKinds[kind], read));
    if (parts.isEmpty())
        parts += kindCountText(FileKind::Document, 0, number(0, 0));
    parts += tr("読めなかったもの %1 件", nullptr, rows_->unreadableCount())
                 .arg(number(shownUnreadable, rows_->unreadableCount()));
    if (notDocuments > 0)
        parts += tr("InDesign 書類でないもの %1 件", nullptr, notDocuments)
                     .arg(number(shownNotDocuments, notDocuments));
    const QString counts = parts.join(tr("、"));
    if (!reading_->wasStopped() || all == total_)
        return counts;
    if (total_ < 0)
        return tr("中止：%1").arg(counts);
    return tr("%2 件中 %1 件で中止：%3").arg(count(all), count(total_), counts);
}

const BatchRow& BatchWindow::rowAt(const QModelIndex& shown) const {
    return rows_->row(shownRows_->mapToSource(shown).row());
}

const BatchRow* BatchWindow::currentRow() const {
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? &rowAt(current) : nullptr;
}

void BatchWindow::openRow(const QModelIndex& index) {
    const BatchRow& row = rowAt(index);
    if (row.facts)
        emit documentChosen(QString::fromStdString(row.path.string()));
}

void BatchWindow::Event_EnableMenuItems() {
    if (QAction* copy = findMenuItem(applicationMenuBar_, QStringLiteral("clcopy")))
        copy->setEnabled(shownRows_->rowCount() > 0);
    if (QAction* exportRows = findMenuItem(applicationMenuBar_, QStringLiteral("exportRows")))
        exportRows->setEnabled(shownRows_->rowCount() > 0);
    if (QAction* saveReport = findMenuItem(applicationMenuBar_, QStringLiteral("saveReport")))
        saveReport->setEnabled(shownRows_->rowCount() > 0);
    if (QAction* pane = findMenuItem(applicationMenuBar_, QStringLiteral("detailsPane"))) {
        pane->setEnabled(true);
        pane->setChecked(paneOpen_);
    }
}

bool BatchWindow::_clcopy_Action() {
    QModelIndexList selected = table_->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<const BatchRow*> copied;
    for (const QModelIndex& index : selected)
        copied.push_back(&rowAt(index));
    if (copied.empty())
        copied = shownRows();
    QStringList lines;
    for (const BatchRow* row : copied)
        lines += QStringList{copyField(row->name), copyField(row->release), copyField(row->edition),
                             copyField(row->build)}
                     .join(QLatin1Char('\t'));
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
        QMessageBox::warning(this, QString(), tr("CSV ファイルを書き出せませんでした：") + error);
    return false;
}

bool BatchWindow::_saveReport_Action() {
    const std::vector<const BatchRow*> shown = shownRows();
    const QString folder = QString::fromStdU16String(folder_.u16string());
    ReportSaving::askAndStart(this, QDir(folder).dirName(), shown.size(),
                              reportFilesOf(shown, savedProfile()));
    return false;
}

std::vector<const BatchRow*> BatchWindow::shownRows() const {
    std::vector<const BatchRow*> shown;
    shown.reserve(std::size_t(shownRows_->rowCount()));
    for (int row = 0; row < shownRows_->rowCount(); ++row)
        shown.push_back(&rowAt(shownRows_->index(row, 0)));
    return shown;
}

bool BatchWindow::writeCsv(const QString& file, QString* error) const {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    out.write(csvByteOrderMark + csvRecord(exportHeader()));
    // What the window shows, in its language.
    for (const BatchRow* row : shownRows()) {
        const QFileInfo document(QString::fromStdString(row->path.string()));
        out.write(csvRecord(row->facts ? exportFields(document, row->name, *row->facts,
                                                      {row->release, row->edition, row->build})
                                       : exportFields(document, row->name, row->release)));
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace paginox
