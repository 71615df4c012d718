#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

class QPainter;
class QPagedPaintDevice;
class QTextLayout;

namespace paginox {

struct TextStyle {
    double points = 9;
    bool bold = false;
    QColor colour = Qt::black;
};

// Text wrapped to a width, ready to be drawn at any place.
struct LaidOutText {
    std::shared_ptr<QTextLayout> layout;
    double height = 0;
};

// Texts laid out and measured once for the whole report: both passes lay out the same texts,
// and the files of a job repeat their fonts' names and states.
class LayoutCache {
public:
    const LaidOutText* find(const QString& key) const;
    const LaidOutText& keep(const QString& key, LaidOutText laid);
    std::optional<double> width(const QString& key) const;
    double keepWidth(const QString& key, double width);

private:
    // Far more than a page holds, little memory: a report of thousands of files starts over.
    static constexpr std::size_t most = 50000;
    std::unordered_map<QString, LaidOutText> laid_;
    std::unordered_map<QString, double> widths_;
};

// Content flowing down the pages of a report, a new page whenever the next piece does not fit.
// Without a painter it only measures, so that a first pass learns on which page each part
// begins and how many pages there are; a second pass with the painter draws the very same pages.
class PageFlow {
public:
    // pageStarted draws what every page carries (its number); called with the painter only.
    PageFlow(QPagedPaintDevice& device, QPainter* painter, LayoutCache& cache,
             std::function<void(QPainter&, int page)> pageStarted);

    QPainter* painter() const { return painter_; }
    int page() const { return page_; }
    double width() const { return width_; }
    // Device units for a length in points.
    double points(double length) const;
    QFont font(const TextStyle& style) const;

    LaidOutText laidOut(const QString& text, const TextStyle& style, double width) const;
    double naturalWidth(const QString& text, const TextStyle& style) const;

    // Begins a new page (the first one on the first call).
    void startPage();
    // Begins a new page unless height fits below the flow's place on this one. Returns whether
    // it did.
    bool ensure(double height);
    // Wrapped text at the left edge plus indent, split between pages line by line.
    void paragraph(const QString& text, const TextStyle& style, double indent = 0);
    // A block of the given height drawn at the flow's place (left edge, top) on the page it fits.
    void block(double height, const std::function<void(QPainter&, QPointF topLeft)>& draw);
    void space(double points);

private:
    QPagedPaintDevice& device_;
    QPainter* painter_;
    LayoutCache& cache_;
    std::function<void(QPainter&, int)> pageStarted_;
    double width_ = 0;
    double bottom_ = 0;
    double y_ = 0;
    int page_ = 0;
};

// Draws laid-out text with its top left at a place, in a colour.
void drawLaidOut(QPainter& painter, const LaidOutText& text, QPointF topLeft, const QColor& colour);

} // namespace paginox
