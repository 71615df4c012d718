#include "page_flow.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace paginox {

namespace {

// Latin in DejaVu Sans and Japanese in IPA's gothic, both TrueType, which the PDF writer
// embeds as subsets; other fonts take over only where neither has the character.
const QStringList reportFamilies{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic"),
                                 QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")};

// The foot of each page, kept free for its number.
constexpr double footPoints = 24;

} // namespace

const LaidOutText* LayoutCache::find(const QString& key) const {
    const auto found = laid_.find(key);
    return found == laid_.end() ? nullptr : &found->second;
}

const LaidOutText& LayoutCache::keep(const QString& key, LaidOutText laid) {
    if (laid_.size() >= most)
        laid_.clear();
    return laid_.emplace(key, std::move(laid)).first->second;
}

std::optional<double> LayoutCache::width(const QString& key) const {
    const auto found = widths_.find(key);
    return found == widths_.end() ? std::nullopt : std::optional<double>(found->second);
}

double LayoutCache::keepWidth(const QString& key, double width) {
    if (widths_.size() >= most)
        widths_.clear();
    widths_.emplace(key, width);
    return width;
}

namespace {

QString keyOf(const QString& text, const TextStyle& style, double width = 0) {
    return QStringLiteral("%1|%2|%3|").arg(style.points).arg(int(style.bold)).arg(width) + text;
}

} // namespace

PageFlow::PageFlow(QPagedPaintDevice& device, QPainter* painter, LayoutCache& cache,
                   std::function<void(QPainter&, int page)> pageStarted)
    : device_(device), painter_(painter), cache_(cache), pageStarted_(std::move(pageStarted)) {
    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    width_ = paintRect.width();
    bottom_ = paintRect.height() - points(footPoints);
}

double PageFlow::points(double length) const {
    return length * device_.logicalDpiY() / 72.0;
}

QFont PageFlow::font(const TextStyle& style) const {
    QFont font;
    font.setFamilies(reportFamilies);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    // Glyphs at their designed widths, whatever the device's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Letters apart by the least there is, which keeps Qt from joining "fi" into a ligature
    // that a search for "files" would not find.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return font;
}

LaidOutText PageFlow::laidOut(const QString& text, const TextStyle& style, double width) const {
    const QString key = keyOf(text, style, width);
    if (const LaidOutText* known = cache_.find(key))
        return *known;
    // A text's own line breaks (the places a link was looked in) end its lines.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(lines, font(style), &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    double height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return cache_.keep(key, {std::move(layout), height});
}

double PageFlow::naturalWidth(const QString& text, const TextStyle& style) const {
    const QString key = keyOf(text, style);
    if (const auto known = cache_.width(key))
        return *known;
    const QFontMetricsF metrics(font(style), &device_);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return cache_.keepWidth(key, widest);
}

void PageFlow::startPage() {
    if (page_ > 0 && painter_)
        device_.newPage();
    ++page_;
    y_ = 0;
    if (painter_)
        pageStarted_(*painter_, page_);
}

bool PageFlow::ensure(double height) {
    if (page_ > 0 && (y_ == 0 || y_ + height <= bottom_))
        return false;
    startPage();
    return true;
}

void PageFlow::paragraph(const QString& text, const TextStyle& style, double indent) {
    const LaidOutText laid = laidOut(text, style, width_ - indent);
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        ensure(line.height());
        if (painter_) {
            painter_->setPen(style.colour);
            line.draw(painter_, QPointF(indent, y_ - line.y()));
        }
        y_ += line.height();
    }
}

void PageFlow::block(double height, const std::function<void(QPainter&, QPointF)>& draw) {
    ensure(height);
    if (painter_)
        draw(*painter_, QPointF(0, y_));
    y_ += height;
}

void PageFlow::space(double length) {
    // Space at the top of a page is left out.
    if (y_ > 0)
        y_ = std::min(bottom_, y_ + points(length));
}

void drawLaidOut(QPainter& painter, const LaidOutText& text, QPointF topLeft,
                 const QColor& colour) {
    painter.setPen(colour);
    text.layout->draw(&painter, topLeft);
}

} // namespace paginox
