#include <paginox/PagePreviewView.h>

#include <paginox/PictureCache.h>

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace paginox {

namespace {

QImage decodedPreview(const PagePreview& preview) {
    const QByteArray jpeg = QByteArray::fromBase64(QByteArray::fromStdString(preview.image));
    return QImage::fromData(jpeg);
}

} // namespace

PagePreviewView::PagePreviewView(int largestShown, Fit fit, QWidget* parent)
    : QWidget(parent), largestShown_(largestShown), fit_(fit), picture_(new QLabel),
      area_(new QScrollArea), pages_(new QTabBar) {
    picture_->setObjectName(QStringLiteral("previewPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    area_->setWidget(picture_);
    area_->setAlignment(Qt::AlignCenter);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setMaximumSize(largestShown, largestShown);
    pages_->setObjectName(QStringLiteral("previewPages"));
    pages_->setDrawBase(false);
    pages_->setExpanding(false);
    pages_->hide();
    connect(pages_, &QTabBar::currentChanged, this, &PagePreviewView::showPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_, 0, Qt::AlignHCenter);
    layout->addWidget(pages_, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void PagePreviewView::showPreviews(const std::vector<PagePreview>& previews,
                                   const QString& releasePicture) {
    previews_ = previews;
    releasePicture_ = releasePicture;
    {
        const QSignalBlocker quiet(pages_);
        while (pages_->count() > 0)
            pages_->removeTab(0);
        for (std::size_t i = 0; i < previews_.size(); ++i) {
            const int page = previews_[i].page > 0 ? previews_[i].page : int(i) + 1;
            pages_->addTab(tr("%1 ページ").arg(page));
        }
    }
    pages_->setVisible(previews_.size() > 1);
    if (previews_.empty())
        showReleasePicture();
    else
        showPage(0);
}

void PagePreviewView::clear() {
    previews_.clear();
    releasePicture_.clear();
    pages_->hide();
    picture_->clear();
    picture_->resize(0, 0);
}

int PagePreviewView::shownPage() const {
    return previews_.empty() ? -1 : pages_->currentIndex();
}

void PagePreviewView::showPage(int index) {
    if (index < 0 || std::size_t(index) >= previews_.size())
        return;
    QImage image = decodedPreview(previews_[std::size_t(index)]);
    if (image.isNull()) {
        showReleasePicture();
        return;
    }
    if (fit_ == Fit::Shrink && (image.width() > largestShown_ || image.height() > largestShown_))
        image = image.scaled(largestShown_, largestShown_, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->adjustSize();
    area_->setMinimumSize(std::min(picture_->width(), largestShown_),
                          std::min(picture_->height(), largestShown_));
}

void PagePreviewView::showReleasePicture() {
    showPicture(picture_, releasePicture_);
    picture_->adjustSize();
    area_->setMinimumSize(picture_->size());
}

} // namespace paginox
