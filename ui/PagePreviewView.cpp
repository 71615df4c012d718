/*
 * Shows page previews one at a time, with a tab for each when there are several, or a substitute
 * picture when there are none or one fails to decode. showPreviews takes a new set and shows its
 * first page; tab changes and new heights go through showPage, which keeps the decoded page so
 * that refitting only scales it. A null page_ is the sign that the next showPage must decode.
 */
#include <paginox/PagePreviewView.h>

#include <paginox/PictureCache.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace paginox {

namespace {

QImage decodedPreview(const PagePreview& preview) {
    const QByteArray jpeg = QByteArray::fromBase64(QByteArray::fromStdString(preview.image));
    return QImage::fromData(jpeg);
}

// A picture with a thin edge around it, so that a white page shows on a white panel.
class EdgedPicture final : public QLabel {
public:
    void setEdged(bool edged) {
        edged_ = edged;
        const int edge = edged ? 1 : 0;
        setContentsMargins(edge, edge, edge, edge);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!edged_)
            return;
        QPainter painter(this);
        painter.setPen(pageEdgeColour(palette()));
        // The outline reaches one pixel past the rectangle's width and height, so both are cut by
        // one to stay inside the label.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    bool edged_ = false;
};

} // namespace

QColor pageEdgeColour(const QPalette& palette) {
    // The text's colour faded two thirds of the way into the window's: a quiet grey on light
    // and dark themes alike.
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    // A text value of 0 on a window value of 240 gives (0 + 480) / 3 = 160.
    const auto mix = [](int own, int back) { return (own + 2 * back) / 3; };
    return QColor(mix(text.red(), window.red()), mix(text.green(), window.green()),
                  mix(text.blue(), window.blue()));
}

PagePreviewView::PagePreviewView(int largestShown, QWidget* parent)
    : QWidget(parent), largestShown_(largestShown), picture_(new EdgedPicture),
      pages_(new QTabBar) {
    picture_->setObjectName(QStringLiteral("previewPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(tr("ページのプレビュー"));
    pages_->setObjectName(QStringLiteral("previewPages"));
    pages_->setAccessibleName(tr("ページ"));
    pages_->setAccessibleDescription(tr("プレビューするページを選びます"));
    pages_->setDrawBase(false);
    pages_->setExpanding(false);
    pages_->hide();
    connect(pages_, &QTabBar::currentChanged, this, &PagePreviewView::showPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(pages_, 0, Qt::AlignHCenter);
    // As high as the picture and its page tabs, wherever it is placed.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void PagePreviewView::showPreviews(const std::vector<PagePreview>& previews,
                                   const QString& releasePicture) {
    previews_ = previews;
    releasePicture_ = releasePicture;
    // Dropped so that showPage decodes the new set's first page even if index 0 was already the
    // one shown.
    page_ = QImage();
    {
        // Adding the first tab makes it current, which would call showPage before all tabs are in
        // place; the call below shows the page once.
        const QSignalBlocker quiet(pages_);
        while (pages_->count() > 0)
            pages_->removeTab(0);
        for (std::size_t i = 0; i < previews_.size(); ++i) {
            // Without a page number of its own, a preview is numbered by position: the third one
            // becomes 3.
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

void PagePreviewView::fitInto(int height) {
    if (height == height_)
        return;
    height_ = height;
    if (!page_.isNull())
        showPage(pages_->currentIndex());
}

int PagePreviewView::fullHeight() const {
    int tallest = 0;
    // The sizes stated in the previews are used, so nothing is decoded here. With largestShown_ at
    // 400, a page of 600 by 800 counts 800 * 400 / 800 = 400 high, one of 1000 by 500 counts 200.
    // Taking the tallest gives the same height whichever page is shown.
    for (const PagePreview& preview : previews_) {
        const int side = std::max(preview.width, preview.height);
        if (side > 0)
            tallest = std::max(tallest, side > largestShown_
                                            ? int(qint64(preview.height) * largestShown_ / side)
                                            : preview.height);
    }
    if (tallest == 0)
        return sizeHint().height();
    const QMargins edge = picture_->contentsMargins();
    const int tabs = pages_->isHidden() ? 0 : pages_->sizeHint().height() + layout()->spacing();
    return tallest + edge.top() + edge.bottom() + tabs;
}

int PagePreviewView::largestSide() const {
    if (height_ == QWIDGETSIZE_MAX)
        return largestShown_;
    const QMargins edge = picture_->contentsMargins();
    // With largestShown_ at 400, a room of 250 gives 250, 60 gives 100 and 900 gives 400.
    int room = height_ - edge.top() - edge.bottom();
    if (!pages_->isHidden())
        room -= pages_->sizeHint().height() + layout()->spacing();
    // Never smaller than a thumbnail, where the height cannot take more.
    return std::clamp(room, largestShown_ / 4, largestShown_);
}

void PagePreviewView::clear() {
    page_ = QImage();
    previews_.clear();
    releasePicture_.clear();
    pages_->hide();
    picture_->clear();
    static_cast<EdgedPicture*>(picture_)->setEdged(false);
}

int PagePreviewView::shownPage() const {
    // clear leaves the tabs in place, so the previews decide whether a page is shown.
    return previews_.empty() ? -1 : pages_->currentIndex();
}

void PagePreviewView::showPage(int index) {
    // The tab bar reports -1 when it has no current tab; tabs left after clear have no preview
    // either.
    if (index < 0 || std::size_t(index) >= previews_.size())
        return;
    if (index != shownIndex_ || page_.isNull()) {
        page_ = decodedPreview(previews_[std::size_t(index)]);
        shownIndex_ = index;
    }
    if (page_.isNull()) {
        showReleasePicture();
        return;
    }
    // Pages are shrunk to fit but never enlarged.
    const int largest = largestSide();
    picture_->setPixmap(QPixmap::fromImage(
        page_.width() > largest || page_.height() > largest
            ? page_.scaled(largest, largest, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : page_));
    static_cast<EdgedPicture*>(picture_)->setEdged(true);
}

void PagePreviewView::showReleasePicture() {
    showPicture(picture_, releasePicture_);
    static_cast<EdgedPicture*>(picture_)->setEdged(false);
}

} // namespace paginox
