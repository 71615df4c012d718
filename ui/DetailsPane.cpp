/*
 * Shows one document in a side panel and fills it in stages. showWithoutDetails leaves a name and
 * a reason; showReading puts in what the facts tell while the details are still being read;
 * showDetails completes the lines and emits filled. showDetails works with the facts_ that
 * showReading stored, so showReading for the same document has to come first. The preflight line
 * is set separately through showPreflight. Lines with nothing to say are hidden rather than left
 * empty.
 */
#include <paginox/DetailsPane.h>

#include <paginox/ElidedLabel.h>
#include <paginox/PagePreviewView.h>
#include <paginox/control_design.h>
#include <paginox/details_texts.h>
#include <paginox/kind_texts.h>
#include <paginox/preflight_texts.h>
#include <paginox/result_labels.h>
#include <paginox/result_texts.h>

#include <QLabel>
#include <QVBoxLayout>

namespace paginox {

namespace {

constexpr int largestPreview = 240;

} // namespace

DetailsPane::DetailsPane(QWidget* parent)
    : QWidget(parent), previews_(new PagePreviewView(largestPreview)), name_(new ElidedLabel),
      kind_(textLabel(QStringLiteral("kind"))), opensIn_(textLabel(QStringLiteral("opensIn"))),
      incomplete_(textLabel(QStringLiteral("incomplete"))),
      summary_(textLabel(QStringLiteral("summary"))), sender_(textLabel(QStringLiteral("sender"))),
      preflight_(textLabel(QStringLiteral("preflight"))),
      twin_(textLabel(QStringLiteral("twin"))) {
    setObjectName(QStringLiteral("detailsPane"));
    setAccessibleName(tr("詳細パネル"));
    name_->setObjectName(QStringLiteral("name"));
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    incomplete_->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(previews_);
    // Adding the labels to the layout makes them children of this pane, which then owns them.
    for (QLabel* line : std::initializer_list<QLabel*>{name_, kind_, opensIn_, incomplete_,
                                                       summary_, sender_, preflight_, twin_})
        layout->addWidget(line);
    layout->addStretch();
    showAsWarning(incomplete_, true);
    // Leaves room for the widest preview: with side margins of 9 pixels, 240 + 9 + 9 = 258.
    setMinimumWidth(largestPreview + layout->contentsMargins().left() +
                    layout->contentsMargins().right());
    // Has to come after the layout is filled: it shows summary_, and a label without a parent
    // would open as a window of its own.
    clear();
}

// With most lines hidden the layout's own hint can be narrower than the minimum width, so the hint
// is raised to it.
QSize DetailsPane::sizeHint() const {
    return QWidget::sizeHint().expandedTo(minimumSize());
}

void DetailsPane::clear() {
    showWithoutDetails(QString(), tr("行を選ぶと詳細が表示されます"));
}

// Hides every line first and then shows again the ones it needs, so nothing of the previous
// document stays. facts_ is left as it was.
void DetailsPane::showWithoutDetails(const QString& name, const QString& why) {
    previews_->clear();
    // Hidden, so that no empty line takes the focus or is read out.
    for (QLabel* line : std::initializer_list<QLabel*>{name_, kind_, opensIn_, incomplete_,
                                                       summary_, sender_, preflight_, twin_}) {
        line->clear();
        line->hide();
    }
    name_->setFullText(name);
    name_->setVisible(!name.isEmpty());
    summary_->setText(why);
    summary_->show();
    // Takes off the warning look that showDetails may have given to the summary.
    showAsWarning(summary_, false);
}

void DetailsPane::showReading(const QString& name, const DocumentFacts& facts) {
    facts_ = facts;
    previews_->clear();
    name_->setFullText(name);
    kind_->setText(displayedKind(facts.kind));
    kind_->setVisible(!isDocumentOrTemplate(facts.kind));
    // No details exist yet, hence the null pointer; showDetails writes this line again with them.
    opensIn_->setText(tr("開けるリリース: %1").arg(opensInField(facts, nullptr)));
    incomplete_->setText(cutShortText());
    incomplete_->setVisible(facts.complete == false);
    summary_->setText(displayedResultText(readingText));
    showAsWarning(summary_, false);
    for (QLabel* line : std::initializer_list<QLabel*>{name_, opensIn_, summary_})
        line->show();
    // These two come from the details, so their text would still be that of the document shown
    // before.
    sender_->hide();
    twin_->hide();
}

void DetailsPane::showPreflight(const QString& verdictText) {
    preflight_->setText(verdictText.isEmpty() ? QString() : paginox::preflightLine(verdictText));
    preflight_->setVisible(!verdictText.isEmpty());
}

void DetailsPane::showDetails(const DocumentDetails& details) {
    const XmpDetails& xmp = details.xmp;
    previews_->showPreviews(xmp.previews, QString::fromStdString(labelsFor(facts_).picture));
    if (details.pages)
        kind_->setText(kindBeside(facts_.kind, pagesText(*details.pages)));
    opensIn_->setText(tr("開けるリリース: %1").arg(opensInField(facts_, &details)));
    const int linksMissing = missingLinks(xmp.links);
    const int linksChanged = changedLinks(xmp.links);
    // A problem with the XMP takes the place of the summary, since the links come from the XMP.
    summary_->setText(xmp.problem == XmpProblem::None
                          ? missingSummary(details.fontFamilies, linksMissing, linksChanged)
                          : xmpProblemText(xmp.problem, facts_.kind));
    // One finding of any sort is enough: no missing family, one missing link and no changed link
    // add up to 1.
    showAsWarning(summary_,
                  missingFamilies(details.fontFamilies) + linksMissing + linksChanged > 0);
    sender_->setText(senderFontSummary(details.fontFamilies));
    sender_->setVisible(!sender_->text().isEmpty());
    twin_->setText(details.twin ? twinText(*details.twin) : QString());
    twin_->setVisible(details.twin.has_value());
    // Comes last, so that receivers find the pane complete.
    emit filled();
}

} // namespace paginox
