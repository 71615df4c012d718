#include <paginox/DetailsPane.h>

#include <paginox/PagePreviewView.h>
#include <paginox/control_design.h>
#include <paginox/details_texts.h>
#include <paginox/opens_in.h>
#include <paginox/result_labels.h>
#include <paginox/result_texts.h>

#include <QLabel>
#include <QVBoxLayout>

namespace paginox {

namespace {

constexpr int largestPreview = 240;

} // namespace

DetailsPane::DetailsPane(QWidget* parent)
    : QWidget(parent), previews_(new PagePreviewView(largestPreview)),
      name_(textLabel(QStringLiteral("name"))), opensIn_(textLabel(QStringLiteral("opensIn"))),
      incomplete_(textLabel(QStringLiteral("incomplete"))),
      summary_(textLabel(QStringLiteral("summary"))) {
    setObjectName(QStringLiteral("detailsPane"));
    setAccessibleName(tr("詳細パネル"));
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    incomplete_->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(previews_);
    for (QLabel* line : {name_, opensIn_, incomplete_, summary_})
        layout->addWidget(line);
    layout->addStretch();
    showAsWarning(incomplete_, true);
    setMinimumWidth(largestPreview + layout->contentsMargins().left() +
                    layout->contentsMargins().right());
    clear();
}

QSize DetailsPane::sizeHint() const {
    return QWidget::sizeHint().expandedTo(minimumSize());
}

void DetailsPane::clear() {
    showWithoutDetails(QString(), tr("行を選ぶと詳細が表示されます"));
}

void DetailsPane::showWithoutDetails(const QString& name, const QString& why) {
    previews_->clear();
    // Hidden, so that no empty line takes the focus or is read out.
    for (QLabel* line : {name_, opensIn_, incomplete_, summary_}) {
        line->clear();
        line->hide();
    }
    name_->setText(name);
    name_->setVisible(!name.isEmpty());
    summary_->setText(why);
    summary_->show();
    showAsWarning(summary_, false);
}

void DetailsPane::showReading(const QString& name, const DocumentFacts& facts) {
    facts_ = facts;
    previews_->clear();
    name_->setText(name);
    opensIn_->setText(tr("開けるリリース: %1").arg(opensInText(opensIn(facts))));
    incomplete_->setText(cutShortText());
    incomplete_->setVisible(facts.complete == false);
    summary_->setText(displayedResultText(readingText));
    showAsWarning(summary_, false);
    for (QLabel* line : {name_, opensIn_, summary_})
        line->show();
    // An interchange file's oldest release is in its instruction, which the pane does not read.
    opensIn_->setVisible(familyOf(facts.kind) == ReaderFamily::DocumentHeader);
}

void DetailsPane::showXmp(const XmpDetails& xmp) {
    previews_->showPreviews(xmp.previews, QString::fromStdString(labelsFor(facts_).picture));
    const int missing = missingFonts(xmp.fonts) + missingLinks(xmp.links);
    summary_->setText(xmp.problem == XmpProblem::None
                          ? missingSummary(missingFonts(xmp.fonts), missingLinks(xmp.links))
                          : xmpProblemText(xmp.problem));
    showAsWarning(summary_, missing > 0);
    emit filled();
}

} // namespace paginox
