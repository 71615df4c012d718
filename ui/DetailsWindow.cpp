/*
 * Shows everything known about one document in a window of its own. The constructor builds the
 * controls and fills them from the facts alone; showDetails later replaces texts_, adds previews
 * and the preflight verdict, and divides the height anew. The controls, the copied report and the
 * menu states all draw on texts_, preflight_ and details_, so these are updated together. The
 * upper part and the tabs share the height through a splitter, and the preview is refitted
 * whenever its scroll area changes height.
 */
#include <paginox/DetailsWindow.h>

#include <paginox/FillingColumn.h>
#include <paginox/PagePreviewView.h>
#include <paginox/ReportSaving.h>
#include <paginox/control_design.h>
#include <paginox/menu_items.h>
#include <paginox/preflight_texts.h>
#include <paginox/profile_settings.h>

#include <QList>
#include <paginox/result_labels.h>
#include <paginox/window_fit.h>

#include <QAction>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace paginox {

namespace {

constexpr int largestPreview = 512; // larger previews shrink to this size
const QSize preferredSize(800, 880);
// The share of the height the upper part takes at most when its content is taller: the rest
// is the tabs'.
constexpr double largestUpperShare = 0.55;

// The FillingColumn is not kept in a member: showTable and showPreflight look it up among the
// list's children. A list they fill must therefore be made here, or the lookup would give null.
QTreeWidget* list(const QString& name) {
    auto* list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    new FillingColumn(list, list->header());
    return list;
}

// Counts top-level rows only, so a font family with four faces adds one. Three rows under the
// title "Fonts" give "Fonts (3)", and no rows give the bare title.
QString tabTitle(const DetailsTable& table) {
    return table.rows.empty() ? table.title
                              : QStringLiteral("%1 (%2)").arg(table.title).arg(table.rows.size());
}

} // namespace

// texts_ is filled in the initialiser list because createControls makes one form row for each of
// its fields.
DetailsWindow::DetailsWindow(QMenuBar* applicationMenuBar, MenuBarPlacement placement,
                             std::filesystem::path document, const DocumentFacts& facts)
    : document_(std::move(document)), facts_(facts), applicationMenuBar_(applicationMenuBar),
      texts_(detailsTexts(facts, nullptr)) {
    if (placement == MenuBarPlacement::PerWindow)
        setMenuBar(menuBarSharing(applicationMenuBar_));
    // The window deletes itself when closed, so it has to be created with new, and a plain pointer
    // to it is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Documents dropped here are taken in by the application.
    setAcceptDrops(true);
    setWindowTitle(
        tr("%1 の詳細").arg(QString::fromStdU16String(document_.filename().u16string())));
    // showTexts writes into the controls, so they must exist first.
    createControls();
    addMenuHandlers();
    showTexts();
    // Where at most 700 pixels of height are available, the window opens at 800 x 700.
    resize(preferredSize.boundedTo(largestWindowSize(this)));
}

void DetailsWindow::createControls() {
    incomplete_ = textLabel(QStringLiteral("incomplete"));
    previews_ = new PagePreviewView(largestPreview);
    fields_ = new QFormLayout;
    fields_->setLabelAlignment(Qt::AlignLeft);
    // The rows are made once, from the texts without details. showTexts later fills them by index,
    // so detailsTexts has to return the same fields in the same order with and without details.
    for (const DetailsField& field : texts_.fields) {
        QLabel* value = textLabel(QString());
        value->setWordWrap(true);
        // A screen reader says what each value is.
        value->setAccessibleDescription(field.name);
        fields_->addRow(field.name, value);
    }
    summary_ = textLabel(QStringLiteral("summary"));
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    incomplete_->setFont(bold);
    problem_ = textLabel(QStringLiteral("xmpProblem"));
    xmpNote_ = textLabel(QStringLiteral("xmpNote"));
    sender_ = textLabel(QStringLiteral("sender"));
    twin_ = textLabel(QStringLiteral("twin"));
    preflightLine_ = textLabel(QStringLiteral("preflight"));
    preflightLine_->setFont(bold);
    // The three preflight labels stay hidden until showPreflight has a verdict to put in them.
    preflightLine_->hide();
    preflightUnknown_ = textLabel(QStringLiteral("preflightUnknown"));
    preflightUnknown_->hide();
    preflightSource_ = textLabel(QStringLiteral("preflightSource"));
    preflightSource_->hide();

    auto* facts = new QVBoxLayout;
    facts->addLayout(fields_);
    facts->addWidget(xmpNote_);
    facts->addWidget(summary_);
    facts->addWidget(sender_);
    facts->addWidget(twin_);
    facts->addWidget(preflightLine_);
    facts->addWidget(preflightUnknown_);
    facts->addWidget(preflightSource_);
    facts->addWidget(problem_);
    facts->addStretch();
    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    // The preview keeps its own width, and the text beside it takes the rest.
    topLayout->addWidget(previews_, 0, Qt::AlignTop);
    topLayout->addLayout(facts, 1);
    upperPart_ = new QScrollArea;
    upperPart_->setObjectName(QStringLiteral("upperPart"));
    upperPart_->setAccessibleName(tr("プレビューと情報"));
    // Lets the content follow the width of the view, so that long values wrap instead of running
    // out to the side.
    upperPart_->setWidgetResizable(true);
    upperPart_->setFrameShape(QFrame::NoFrame);
    upperPart_->setWidget(top);
    // The page and its tabs stay in sight in the height the upper part gets.
    upperPart_->viewport()->installEventFilter(this);

    builds_ = list(QStringLiteral("builds"));
    history_ = list(QStringLiteral("history"));
    fonts_ = list(QStringLiteral("fonts"));
    links_ = list(QStringLiteral("links"));
    buildsTitle_ = new QLabel;
    historyTitle_ = new QLabel;
    auto* saves = new QWidget;
    auto* savesLayout = new QVBoxLayout(saves);
    savesLayout->addWidget(buildsTitle_);
    savesLayout->addWidget(builds_, 1);
    savesLayout->addWidget(historyTitle_);
    // Of the height left over, the history gets two parts and the builds one.
    savesLayout->addWidget(history_, 2);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addTab(saves, tr("保存の履歴"));
    // The titles of these two tabs contain counts, so showTexts sets them. It addresses the tabs
    // by index, 1 for fonts and 2 for links, and the order of the addTab calls has to match.
    tabs_->addTab(fonts_, QString());
    tabs_->addTab(links_, QString());
    findings_ = list(QStringLiteral("preflightFindings"));
    // The findings are grouped by check, so this list needs the branch arrows that list() turns
    // off.
    findings_->setRootIsDecorated(true);
    // Empty arguments are enough here, as only the title is used; the verdict comes later.
    findings_->setAccessibleName(preflightTexts({}, {}).title);
    tabs_->addTab(findings_, preflightTexts({}, {}).title);
    // The tabs and the widget that holds them are one control to the user.
    tabs_->setAccessibleName(tr("一覧"));
    tabs_->findChild<QTabBar*>()->setAccessibleName(tabs_->accessibleName());

    // The upper part and the tabs share the height; each scrolls where its content is longer.
    heightShare_ = new QSplitter(Qt::Vertical);
    heightShare_->setObjectName(QStringLiteral("heightShare"));
    heightShare_->addWidget(upperPart_);
    heightShare_->addWidget(tabs_);
    heightShare_->setChildrenCollapsible(false);
    // Only the tabs have a stretch factor, so height gained by enlarging the window goes to them.
    heightShare_->setStretchFactor(1, 1);
    // The signal comes from dragging the divider, not from setSizes, so the division made by
    // shareHeight does not count as the user's choice.
    connect(heightShare_, &QSplitter::splitterMoved, this, [this] { shareChosen_ = true; });

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(incomplete_);
    layout->addWidget(heightShare_, 1);
    setCentralWidget(content);
}

// The two names are also the ones Event_EnableMenuItems looks up in the application's menu bar; a
// renamed item has to change in both places.
void DetailsWindow::addMenuHandlers() {
    bindMenuHandler(this, QStringLiteral("clcopy"), [this] { return _clcopy_Action(); });
    bindMenuHandler(this, QStringLiteral("saveReport"), [this] { return _saveReport_Action(); });
    bindEnableHandler(this, [this] { Event_EnableMenuItems(); });
}

// The texts and previews go in before shareHeight because it measures them. filled_ is set before
// the signal, so a receiver that checks it finds it true.
void DetailsWindow::showDetails(const DocumentDetails& details) {
    texts_ = detailsTexts(facts_, &details);
    details_ = details;
    previews_->showPreviews(details.xmp.previews,
                            QString::fromStdString(labelsFor(facts_).picture));
    showTexts();
    // The profile is read at this moment; a profile saved later does not change the verdict shown
    // here.
    showPreflight(judge(details.print, savedProfile()), details.print);
    shareHeight();
    filled_ = true;
    emit filled();
}

void DetailsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The splitter gets its real height from the layout when the window is shown, so a division
    // made earlier may rest on a provisional size.
    shareHeight();
}

// Gives the upper part the height it needs, up to 55 percent, and the tabs the rest. With 800
// pixels to divide, a need of 300 gives 300 and 500, while a need of 600 is cut to 440 and leaves
// 360. It can be called repeatedly until the user moves the divider.
void DetailsWindow::shareHeight() {
    // The divider the user has moved stays where it is.
    if (shareChosen_)
        return;
    // A picture just shown has not yet reached the upper part's layout through the preview's.
    previews_->layout()->activate();
    // The height the upper part takes with its tallest page at full size.
    const QMargins margins = upperPart_->widget()->layout()->contentsMargins();
    // The content's size hint already includes the layout's margins, while the preview's height
    // does not, so they are added to the latter only.
    const int needed = std::max(upperPart_->widget()->sizeHint().height(),
                                previews_->fullHeight() + margins.top() + margins.bottom());
    // The handle takes height from the splitter too, and the two sizes should add up to what is
    // left.
    const int height = heightShare_->height() - heightShare_->handleWidth();
    const int upper = std::min(needed, int(height * largestUpperShare));
    heightShare_->setSizes({upper, height - upper});
    // Called directly as well, because an unchanged division brings no Resize event, yet the
    // previews may be new.
    fitPreview();
}

// The margins around the preview are taken off, so that a whole page fits without scrolling: a
// view of 440 pixels with margins of 9 leaves 422.
void DetailsWindow::fitPreview() {
    const QMargins margins = upperPart_->widget()->layout()->contentsMargins();
    previews_->fitInto(upperPart_->viewport()->height() - margins.top() - margins.bottom());
}

// Catches height changes that do not pass through shareHeight, such as a dragged divider. The
// event is handed on and not consumed, since the scroll area needs it too.
bool DetailsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == upperPart_->viewport() && event->type() == QEvent::Resize)
        fitPreview();
    return QMainWindow::eventFilter(watched, event);
}

// Runs once with the texts from the facts and again when details arrive. For that reason each
// optional line sets its visibility both ways and not just its text.
void DetailsWindow::showTexts() {
    // With no incomplete text the label holds just a line break, so its visibility is decided by
    // the text and not by the label's content.
    incomplete_->setText(QStringLiteral("%1\n%2").arg(texts_.incomplete, texts_.incompleteReason));
    incomplete_->setVisible(!texts_.incomplete.isEmpty());
    showAsWarning(incomplete_, true);
    // The cast holds because createControls puts nothing but labels into the field column. Each
    // row reads the field of the same index.
    for (int row = 0; row < fields_->rowCount(); ++row)
        static_cast<QLabel*>(fields_->itemAt(row, QFormLayout::FieldRole)->widget())
            ->setText(texts_.fields[std::size_t(row)].value);
    summary_->setText(texts_.summary);
    summary_->setVisible(!texts_.summary.isEmpty());
    showAsWarning(summary_, texts_.fontsMissing + texts_.linksMissing + texts_.linksChanged > 0);
    problem_->setText(texts_.xmpProblem);
    problem_->setVisible(!texts_.xmpProblem.isEmpty());
    xmpNote_->setText(texts_.xmpNote);
    xmpNote_->setVisible(!texts_.xmpNote.isEmpty());
    sender_->setText(texts_.senderSummary);
    sender_->setVisible(!texts_.senderSummary.isEmpty());
    twin_->setText(texts_.twin);
    twin_->setVisible(!texts_.twin.isEmpty());
    // Files without build records have only their XMP's history.
    buildsTitle_->setVisible(texts_.hasBuildRecords);
    builds_->setVisible(texts_.hasBuildRecords);

    buildsTitle_->setText(texts_.builds.title);
    historyTitle_->setText(texts_.history.title);
    showTable(builds_, texts_.builds);
    showTable(history_, texts_.history);
    showTable(fonts_, texts_.fonts);
    showTable(links_, texts_.links);
    tabs_->setTabText(1, tabTitle(texts_.fonts));
    tabs_->setTabText(2, tabTitle(texts_.links));
}

// Replaces the whole content, so it can be called again for the same list. Rows marked missing get
// the warning colour in all their cells, and children are handled like their parents.
void DetailsWindow::showTable(QTreeWidget* list, const DetailsTable& table) {
    list->clear();
    list->setAccessibleName(table.title);
    list->setHeaderLabels(table.headers);
    list->setHeaderHidden(table.headers.isEmpty());
    const QColor warning = warningTextColour(list->palette());
    const auto fill = [&](QTreeWidgetItem* item, const DetailsRow& row) {
        for (int column = 0; column < row.cells.size(); ++column) {
            item->setToolTip(column, row.toolTip);
            if (row.missing)
                item->setForeground(column, warning);
        }
    };
    // Becomes true as soon as one row has children; a flat table then gets no space for branch
    // arrows.
    bool nested = false;
    for (const DetailsRow& row : table.rows) {
        auto* item = new QTreeWidgetItem(list, row.cells);
        fill(item, row);
        for (const DetailsRow& child : row.children)
            fill(new QTreeWidgetItem(item, child.cells), child);
        nested = nested || !row.children.empty();
    }
    // A font family opens to show its faces.
    list->setRootIsDecorated(nested);
    // The explanatory row cannot be selected, and it is not counted in the tab title, which uses
    // the table's own rows.
    if (table.rows.empty() && !table.empty.isEmpty()) {
        auto* item = new QTreeWidgetItem(list, {table.empty});
        item->setFlags(Qt::NoItemFlags);
    }
    // Every column as wide as its content; the last one also fills the list.
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    // Read after the columns have been sized, because fill is given the last column's content
    // width.
    const int last = list->columnCount() - 1;
    list->findChild<FillingColumn*>()->fill(last, list->columnWidth(last));
}

// Keeps the texts in preflight_, from which report() later writes the same findings. The tree gets
// one group for each check, with the findings below it.
void DetailsWindow::showPreflight(const PreflightVerdict& verdict, const PrintFacts& facts) {
    preflight_ = preflightTexts(verdict, facts);
    preflightLine_->setText(preflight_->summary);
    preflightLine_->show();
    showAsWarning(preflightLine_, verdict.errors > 0);
    preflightUnknown_->setText(preflight_->unknown);
    preflightUnknown_->setVisible(!preflight_->unknown.isEmpty());
    preflightSource_->setText(preflight_->source);
    preflightSource_->setVisible(!preflight_->source.isEmpty());
    findings_->clear();
    const QColor warning = warningTextColour(findings_->palette());
    for (const DetailsTable& check : preflight_->checks) {
        findings_->setHeaderLabels(check.headers);
        auto* title = new QTreeWidgetItem(findings_, {tabTitle(check)});
        title->setFirstColumnSpanned(true);
        for (const DetailsRow& row : check.rows) {
            auto* item = new QTreeWidgetItem(title, row.cells);
            // The colour is more than decoration: the sorting below recognises errors by it.
            if (row.missing)
                for (int column = 0; column < row.cells.size(); ++column)
                    item->setForeground(column, warning);
        }
    }
    // The checks with errors first; within each, the verdict lists its errors first.
    QList<QTreeWidgetItem*> groups;
    // Taking an item out passes its ownership to this list until addTopLevelItems returns it.
    // Taking from the front keeps the order of the checks.
    while (findings_->topLevelItemCount() > 0)
        groups += findings_->takeTopLevelItem(0);
    // A stable sort keeps the order within both halves: with errors in B and D only, A, B, C, D
    // becomes B, D, A, C.
    std::stable_sort(groups.begin(), groups.end(),
                     [](QTreeWidgetItem* one, QTreeWidgetItem* other) {
                         // Looking at the first child is enough, since errors come first in a
                         // group. A cell whose foreground was not set has the style NoBrush.
                         const auto hasErrors = [](QTreeWidgetItem* group) {
                             return group->childCount() > 0 &&
                                    group->child(0)->foreground(0).style() != Qt::NoBrush;
                         };
                         // Two groups that both have errors compare as equal, as the sort
                         // requires.
                         return hasErrors(one) && !hasErrors(other);
                     });
    findings_->addTopLevelItems(groups);
    // No checks at all: the summary stands in the list as a row that cannot be selected.
    if (groups.isEmpty()) {
        auto* item = new QTreeWidgetItem(findings_, {preflight_->summary});
        item->setFlags(Qt::NoItemFlags);
    }
    // Has to follow the re-insertion, as items taken out lose their expanded state, and precede
    // the column sizing, which does not measure rows in closed groups.
    findings_->expandAll();
    for (int column = 0; column < findings_->columnCount(); ++column)
        findings_->resizeColumnToContents(column);
    const int last = findings_->columnCount() - 1;
    findings_->findChild<FillingColumn*>()->fill(last, findings_->columnWidth(last));
    // The number is that of all findings in the verdict, while each group's title counts its own
    // rows.
    tabs_->setTabText(
        tabs_->indexOf(findings_),
        verdict.findings.empty()
            ? preflight_->title
            : QStringLiteral("%1 (%2)").arg(preflight_->title).arg(verdict.findings.size()));
}

// Builds the text from what the window currently shows. Before a verdict exists it consists of the
// details alone; afterwards the summary, any notes and the checks follow.
QString DetailsWindow::report() const {
    const QString report =
        detailsReport(QString::fromStdU16String(document_.filename().u16string()), texts_);
    if (!preflight_)
        return report;
    QStringList lines{report, preflight_->summary};
    for (const QString& note : {preflight_->unknown, preflight_->source})
        if (!note.isEmpty())
            lines += note;
    for (const DetailsTable& check : preflight_->checks) {
        lines += tabTitle(check);
        for (const DetailsRow& row : check.rows) {
            // Works on a copy, since empty cells are removed: the cells "a", "" and "b" become "a
            // |  b" behind two spaces, with no empty place between.
            QStringList cells = row.cells;
            cells.removeAll(QString());
            lines += QStringLiteral("  ") + cells.join(QStringLiteral("  |  "));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Copying is possible from the start because texts_ exists once the window does, but saving needs
// the details. An item that is not found in the menu bar is skipped.
void DetailsWindow::Event_EnableMenuItems() {
    if (QAction* copy = findMenuItem(applicationMenuBar_, QStringLiteral("clcopy")))
        copy->setEnabled(true);
    if (QAction* save = findMenuItem(applicationMenuBar_, QStringLiteral("saveReport")))
        save->setEnabled(details_.has_value());
}

bool DetailsWindow::_saveReport_Action() {
    // Checked here as well, so that dereferencing details_ below does not depend on the menu item
    // being disabled.
    if (!details_)
        return false;
    const QString name = QString::fromStdU16String(document_.filename().u16string());
    // Judged as the window judges it, by the profile of Preferences.
    ReportSaving::askAndStart(this, name, 1,
                              [name, facts = facts_, details = *details_, profile = savedProfile()](
                                  std::size_t, const std::function<bool()>&) {
                                  // Uses the copies captured by the lambda and nothing of the
                                  // window, which may have been closed and deleted by the time
                                  // this runs.
                                  return reportFile(name, facts, &details, profile);
                              });
    return false;
}

// Copies whatever is there at the time; while the details are still missing, that is the report
// from the facts alone.
bool DetailsWindow::_clcopy_Action() {
    QGuiApplication::clipboard()->setText(report());
    return false;
}

} // namespace paginox
