/*
 * Writes a job's report as a PDF by running the same page code twice. writeReport first calls
 * layOut with a PageFlow that has no painter, which only finds the page each file begins on and
 * the number of pages, and then with one that draws, so that the contents and the page feet can
 * print those numbers. ReportPages puts together the cover, the contents and each file's pages,
 * and both passes share the laid-out texts and the release pictures. Whatever moves the flow must
 * do so alike in both passes, or the printed page numbers no longer match the pages.
 */
#include <paginox/report_writing.h>

#include "page_flow.h"
#include "report_summary.h"

#include <paginox/kind_texts.h>
#include <paginox/resources_folder.h>
#include <paginox/result_labels.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

namespace paginox {

namespace {

// The translation context has the same name as the one in report_summary.cpp, so the texts of both
// are looked up together. The unnamed namespace keeps the two classes apart.
class ReportWords {
    Q_DECLARE_TR_FUNCTIONS(paginox::ReportWords)
};

// The windows' warning red on white paper, and a grey for what only explains.
const QColor warningRed(180, 0, 0);
const QColor quietGrey(96, 96, 96);
const QColor ruleGrey(200, 200, 200);

const TextStyle bodyStyle{9, false, Qt::black};
const TextStyle warningStyle{9, false, warningRed};
const TextStyle noteStyle{8, false, quietGrey};
const TextStyle headerStyle{8, true, quietGrey};
const TextStyle tableTitleStyle{10.5, true, Qt::black};
const TextStyle fileTitleStyle{15, true, Qt::black};

// The sign beside what is missing or wrong: a red disc with an exclamation mark.
constexpr double signPoints = 9;
// The indent of text beside a sign: the 9 points of the sign and 4 points of air.
constexpr double gutterPoints = 13;

// All parts scale with size: for a disc of 100 the bar is 14 wide and runs from 18 to 60, and the
// dot from 68 to 82. The painter's state is saved and restored so that the brush and the
// antialiasing do not reach what is drawn next.
void drawSign(QPainter& painter, QPointF topLeft, double size) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(warningRed);
    const QRectF disc(topLeft, QSizeF(size, size));
    painter.drawEllipse(disc);
    painter.setBrush(Qt::white);
    const double bar = size * 0.14;
    const double x = disc.center().x() - bar / 2;
    painter.drawRect(QRectF(x, disc.top() + size * 0.18, bar, size * 0.42));
    painter.drawRect(QRectF(x, disc.top() + size * 0.68, bar, bar));
    painter.restore();
}

// The pictures of releases, read once for the whole report.
class ReleasePictures {
public:
    // The reference stays valid while other pictures are added, since a std::map does not move its
    // entries. A picture that cannot be loaded is kept as a null image, so it is not tried again
    // for each file.
    const QImage& picture(const std::string& name) {
        const QString fileName = QString::fromStdString(name);
        auto found = pictures_.find(fileName);
        if (found == pictures_.end()) {
            QImage image;
            if (const auto folder = resourcesFolder())
                image.load(folder->filePath(fileName));
            found = pictures_.emplace(fileName, image).first;
        }
        return found->second;
    }

private:
    std::map<QString, QImage> pictures_;
};

// Takes the bytes by value because QBuffer needs an array it may change, and so that a decoding
// thread holds its own reference to them. Gives a null image when the bytes cannot be decoded.
QImage decodedPreview(QByteArray jpeg) {
    QBuffer buffer(&jpeg);
    return QImageReader(&buffer, "jpeg").read();
}

// The files' previews decoded a few files ahead of the one being drawn, on threads of their own,
// so that drawing, which takes a single thread, does not wait for them.
class DecodedPreviews {
public:
    explicit DecodedPreviews(const std::vector<ReportFile>& files) : files_(files) {
        threads_.setMaxThreadCount(QThread::idealThreadCount());
    }
    // A report that is stopped leaves previews that were started but not taken; this waits for
    // them.
    ~DecodedPreviews() { threads_.waitForDone(); }
    DecodedPreviews(const DecodedPreviews&) = delete;
    DecodedPreviews& operator=(const DecodedPreviews&) = delete;

    // Meant to be called with rising indexes: take(0) starts files 0 to 7, take(1) adds file 8.
    // Files without a preview are passed over but count towards the eight.
    QImage take(std::size_t index) {
        const std::size_t until = std::min(files_.size(), index + lookAhead);
        // next_ never goes back, so no preview is started twice. Where files were skipped it jumps
        // to index, and those skipped are not decoded for nothing.
        for (next_ = std::max(next_, index); next_ < until; ++next_)
            if (!files_[next_].preview.isEmpty())
                decoding_.emplace(
                    next_, QtConcurrent::run(&threads_, decodedPreview, files_[next_].preview));
        const auto found = decoding_.find(index);
        // A file that was not started, or was already taken, is decoded here on the calling
        // thread.
        if (found == decoding_.end())
            return decodedPreview(files_[index].preview);
        // Blocks until the thread is done. The entry is then erased, so that a picture stays in
        // memory only until it is drawn.
        const QImage image = found->second.result();
        decoding_.erase(found);
        return image;
    }

private:
    // Enough to keep the threads busy; few enough that the pictures waiting stay small.
    static constexpr std::size_t lookAhead = 8;
    // A reference, not a copy: the files must outlive this object.
    const std::vector<ReportFile>& files_;
    QThreadPool threads_;
    std::map<std::size_t, QFuture<QImage>> decoding_;
    std::size_t next_ = 0;
};

// Widths for a table's columns within the width there is: each column its widest text where
// they all fit, else the narrow columns whole and the rest sharing what is left.
std::vector<double> columnWidths(std::vector<double> natural, double available) {
    const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
    if (total <= available) {
        // The last column takes the spare width, so that a table always reaches the right edge: 50
        // and 100 in 400 become 50 and 350.
        natural.back() += available - total;
        return natural;
    }
    std::vector<std::size_t> order(natural.size());
    std::iota(order.begin(), order.end(), 0);
    // From the narrowest up, each column gets at most an equal share of what is left, and what it
    // does not use goes to the wider ones. For 50, 300 and 200 in 400: the first takes 50 of a
    // share of 133, then 200 and 300 get 175 each.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return natural[a] < natural[b]; });
    std::vector<double> widths(natural.size());
    double left = available;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const double share = left / double(order.size() - i);
        widths[order[i]] = std::min(natural[order[i]], share);
        left -= widths[order[i]];
    }
    return widths;
}

// Lays out the parts of the report on the flow it is given. It keeps references to all it uses, so
// these must outlive it. previews_ is null in the measuring pass.
class ReportPages {
public:
    // previews: where the pages are drawn, not only measured.
    ReportPages(PageFlow& flow, const ReportJob& job, const std::vector<ReportFile>& files,
                const std::vector<int>& firstPages, ReleasePictures& pictures,
                DecodedPreviews* previews)
        : flow_(flow), job_(job), files_(files), firstPages_(firstPages), pictures_(pictures),
          previews_(previews) {}

    void cover();
    void contents();
    void file(std::size_t index);

private:
    // A table's row, laid out in its columns.
    struct Row {
        // One cell for each column width, in the same order.
        std::vector<LaidOutText> cells;
        // The tallest cell and the gap beneath it.
        double height = 0;
        QColor colour;
    };

    void table(const DetailsTable& table, const TextStyle& rowStyle);
    Row laidOutRow(const QStringList& cells, const std::vector<double>& widths,
                   const TextStyle& style) const;
    void drawRow(const Row& row, const std::vector<double>& widths, bool missing, bool header);
    void fieldsBeside(std::size_t index);
    void findings(const ReportFile& file);
    void saveHistory(const DetailsTable& builds);
    // The verdict's summary, its findings grouped by check, and the checks it could not make.
    void preflight(const PreflightTexts& texts);
    void warning(const QString& text);

    PageFlow& flow_;
    const ReportJob& job_;
    const std::vector<ReportFile>& files_;
    const std::vector<int>& firstPages_;
    ReleasePictures& pictures_;
    DecodedPreviews* previews_;
};

void ReportPages::cover() {
    flow_.startPage();
    flow_.space(60);
    flow_.paragraph(QStringLiteral("Paginox Desk"), {12, true, quietGrey});
    flow_.paragraph(ReportWords::tr("ジョブのレポート"), {24, true, Qt::black});
    flow_.space(18);
    flow_.paragraph(job_.title, {16, true, Qt::black});
    flow_.space(6);
    flow_.paragraph(ReportWords::tr("確認した日時: %1")
                        .arg(QLocale().toString(job_.checked, QLocale::LongFormat)),
                    {10, false, Qt::black});
    flow_.paragraph(ReportWords::tr("確認したプログラム: Paginox Desk %1").arg(job_.version),
                    {10, false, Qt::black});
    flow_.space(24);
    for (const SummaryLine& line : jobSummary(files_)) {
        const TextStyle style{12, line.warning, line.warning ? warningRed : Qt::black};
        // Plain lines are indented by the gutter so that their text lines up with that of the
        // warnings.
        if (!line.warning) {
            flow_.paragraph(line.text, style, flow_.points(gutterPoints));
            continue;
        }
        const LaidOutText laid = flow_.laidOut(line.text, style, flow_.width());
        flow_.block(laid.height, [&](QPainter& painter, QPointF at) {
            drawSign(painter, at + QPointF(0, flow_.points(2.5)), flow_.points(signPoints));
            drawLaidOut(painter,
                        flow_.laidOut(line.text, style, flow_.width() - flow_.points(gutterPoints)),
                        at + QPointF(flow_.points(gutterPoints), 0), style.colour);
        });
    }
}

// In the measuring pass the numbers in firstPages_ are still 0. That does no harm, because a
// line's height comes from the file's name alone, so the contents fill the same pages in both
// passes.
void ReportPages::contents() {
    flow_.startPage();
    flow_.paragraph(ReportWords::tr("目次"), {18, true, Qt::black});
    flow_.space(10);
    // Of the width, 40 points go to the page number on the right and the gutter on the left is
    // kept for the sign; a long name wraps in between.
    const double numberWidth = flow_.points(40);
    const double nameWidth = flow_.width() - numberWidth - flow_.points(gutterPoints);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const ReportFile& file = files_[i];
        const bool warn = hasFindings(file);
        const TextStyle style{10, false, warn ? warningRed : Qt::black};
        const LaidOutText name = flow_.laidOut(file.name, style, nameWidth);
        const LaidOutText number =
            flow_.laidOut(QString::number(firstPages_[i]), {10, false, Qt::black}, numberWidth);
        flow_.block(name.height + flow_.points(3), [&](QPainter& painter, QPointF at) {
            if (warn)
                drawSign(painter, at + QPointF(0, flow_.points(2)), flow_.points(signPoints));
            drawLaidOut(painter, name, at + QPointF(flow_.points(gutterPoints), 0), style.colour);
            // The number is laid out from the left, so its own width is taken off the right edge
            // to align it right.
            const double numberLeft =
                flow_.width() -
                flow_.naturalWidth(QString::number(firstPages_[i]), {10, false, Qt::black});
            drawLaidOut(painter, number, QPointF(numberLeft, at.y()), Qt::black);
        });
    }
}

// The sign and its text form one block, which moves to the next page as a whole and is not split
// between pages.
void ReportPages::warning(const QString& text) {
    const double gutter = flow_.points(gutterPoints);
    const LaidOutText laid = flow_.laidOut(text, warningStyle, flow_.width() - gutter);
    flow_.block(laid.height + flow_.points(2), [&](QPainter& painter, QPointF at) {
        drawSign(painter, at + QPointF(0, flow_.points(1.5)), flow_.points(signPoints));
        drawLaidOut(painter, laid, at + QPointF(gutter, 0), warningRed);
    });
}

// Draws the picture on the left and the fields on the right as one block, as high as the higher of
// the two. The height has to be known before drawing, so all fields are laid out first.
void ReportPages::fieldsBeside(std::size_t index) {
    const ReportFile& file = files_[index];
    const double pictureWidth = flow_.points(previewWidthPoints);
    const double gap = flow_.points(14);
    const double fieldsLeft = pictureWidth + gap;
    const double fieldsWidth = flow_.width() - fieldsLeft;
    // The preview is decoded only where it is drawn; measuring needs its size alone.
    QImage picture;
    QSize pictureSize;
    if (!file.preview.isEmpty()) {
        QByteArray jpeg = file.preview;
        QBuffer buffer(&jpeg);
        // Read from the JPEG's header in both passes, so that the block gets the same height
        // whether or not the picture is decoded.
        pictureSize = QImageReader(&buffer, "jpeg").size();
        if (previews_)
            picture = previews_->take(index);
    } else if (file.failure.isEmpty()) {
        // A release's picture is small and cached, so it is fetched even when only measuring.
        picture = pictures_.picture(labelsFor(file.facts).picture);
        pictureSize = picture.size();
    }
    // Without a valid picture size this keeps a height of -1, and the fields alone decide the
    // block's height.
    QSizeF shown;
    if (pictureSize.isValid())
        shown = QSizeF(pictureSize)
                    .scaled(QSizeF(pictureWidth, flow_.points(previewHeightPoints)),
                            Qt::KeepAspectRatio);
    // Names get 36 percent of the width, less a small gap that keeps a long name from touching its
    // value.
    const double namesWidth = fieldsWidth * 0.36;
    std::vector<std::pair<LaidOutText, LaidOutText>> rows;
    double fieldsHeight = 0;
    const double rowGap = flow_.points(3);
    for (const DetailsField& field : file.texts.fields) {
        rows.emplace_back(flow_.laidOut(field.name, headerStyle, namesWidth - rowGap),
                          flow_.laidOut(field.value, bodyStyle, fieldsWidth - namesWidth));
        fieldsHeight += std::max(rows.back().first.height, rows.back().second.height) + rowGap;
    }
    flow_.block(std::max(shown.height(), fieldsHeight), [&](QPainter& painter, QPointF at) {
        // Null in the measuring pass for a preview, and where a picture could not be loaded or
        // decoded; its place then stays blank, frame included.
        if (!picture.isNull()) {
            painter.drawImage(QRectF(at, shown), picture);
            // A pen of width 0 draws the thinnest line the device has.
            painter.setPen(QPen(ruleGrey, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(at, shown));
        }
        double y = at.y();
        for (const auto& [name, value] : rows) {
            drawLaidOut(painter, name, QPointF(fieldsLeft, y), quietGrey);
            drawLaidOut(painter, value, QPointF(fieldsLeft + namesWidth, y), Qt::black);
            // The same step that was added to fieldsHeight; if the two differ, the rows run out of
            // the block.
            y += std::max(name.height, value.height) + rowGap;
        }
    });
}

void ReportPages::findings(const ReportFile& file) {
    const DetailsTexts& texts = file.texts;
    // hasFindings decides first, so a book or library with nothing but an XMP problem gets the
    // plain line, not a warning.
    if (!hasFindings(file)) {
        flow_.paragraph(ReportWords::tr("見つからないものや問題はありません"), bodyStyle,
                        flow_.points(gutterPoints));
        return;
    }
    if (!texts.incomplete.isEmpty())
        warning(texts.incomplete + ReportWords::tr("：") + texts.incompleteReason);
    // Just one of these three is printed: the XMP problem, the summary as a warning, or the
    // summary as plain text.
    if (!texts.xmpProblem.isEmpty())
        warning(texts.xmpProblem);
    else if (texts.fontsMissing > 0 || texts.linksMissing > 0)
        warning(texts.summary);
    else
        flow_.paragraph(texts.summary, bodyStyle, flow_.points(gutterPoints));
    if (file.preflight.errors > 0 || file.preflight.warnings > 0)
        warning(file.preflight.summary);
}

void ReportPages::preflight(const PreflightTexts& texts) {
    flow_.space(10);
    // Keeps 42 points (4 times 10.5) together, so that the title is not left alone at the foot of
    // a page.
    flow_.ensure(flow_.points(tableTitleStyle.points * 4));
    flow_.paragraph(texts.title, {12, true, Qt::black});
    flow_.space(3);
    flow_.paragraph(texts.summary,
                    texts.errors > 0 || texts.warnings > 0 ? warningStyle : bodyStyle,
                    flow_.points(gutterPoints));
    for (const DetailsTable& check : texts.checks)
        table(check, bodyStyle);
    // Either note may be empty and then takes no space.
    for (const QString& note : {texts.unknown, texts.source}) {
        if (note.isEmpty())
            continue;
        flow_.space(4);
        flow_.paragraph(note, noteStyle, flow_.points(gutterPoints));
    }
}

// Gives one cell for each width: a row with fewer cells is filled up with empty ones, and cells
// beyond the widths are left out.
ReportPages::Row ReportPages::laidOutRow(const QStringList& cells,
                                         const std::vector<double>& widths,
                                         const TextStyle& style) const {
    // The same 4 points that table() adds to each natural width. Were they to differ, a text could
    // wrap in a column made to fit it, or touch the next column.
    const double padding = flow_.points(4);
    Row row;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const QString cell = column < std::size_t(cells.size()) ? cells[int(column)] : QString();
        row.cells.push_back(flow_.laidOut(cell, style, widths[column] - padding));
        row.height = std::max(row.height, row.cells.back().height);
    }
    // Air beneath the row; in a header the rule is drawn in the middle of it.
    row.height += flow_.points(3);
    row.colour = style.colour;
    return row;
}

// The columns start after the gutter, where the sign goes, so widths must add up to no more than
// the flow's width less the gutter.
void ReportPages::drawRow(const Row& row, const std::vector<double>& widths, bool missing,
                          bool header) {
    const double gutter = flow_.points(gutterPoints);
    // block would begin a new page by itself if the row did not fit, but without a header. table()
    // therefore calls ensure before it draws a row.
    flow_.block(row.height, [&](QPainter& painter, QPointF at) {
        if (missing)
            drawSign(painter, at + QPointF(0, flow_.points(1)), flow_.points(signPoints));
        double x = gutter;
        for (std::size_t column = 0; column < row.cells.size(); ++column) {
            drawLaidOut(painter, row.cells[column], QPointF(x, at.y()), row.colour);
            x += widths[column];
        }
        if (header) {
            painter.setPen(QPen(ruleGrey, 0));
            const double rule = at.y() + row.height - flow_.points(1.5);
            painter.drawLine(QPointF(gutter, rule), QPointF(flow_.width(), rule));
        }
    });
}

// Leaves out the columns after the first that no row fills (the PostScript names of families
// printed without their faces, the page of a finding on no page).
void dropEmptyColumns(DetailsTable& table) {
    // Goes from the last column to the first, so that removing one does not shift those still to
    // be looked at. The first column is always kept.
    for (qsizetype column = table.headers.size() - 1; column > 0; --column) {
        const bool empty =
            std::all_of(table.rows.begin(), table.rows.end(), [column](const DetailsRow& row) {
                // value() gives an empty text for a row too short to have the column, so such a
                // row counts as not filling it.
                return row.cells.value(column).isEmpty();
            });
        if (!empty)
            continue;
        table.headers.removeAt(column);
        for (DetailsRow& row : table.rows)
            if (column < row.cells.size())
                row.cells.removeAt(column);
    }
}

// The rows as the report prints them: a font family is one row; only where some of its faces are
// here and some are not are the missing ones named beneath it, indented. The window shows every
// face when the row is opened.
DetailsTable printedRows(const DetailsTable& table) {
    // Takes over the title, the headers and the text for an empty table; only the rows are built
    // anew.
    DetailsTable printed = table;
    printed.rows.clear();
    for (const DetailsRow& row : table.rows) {
        printed.rows.push_back(row);
        printed.rows.back().children.clear();
        const auto missing = std::count_if(row.children.begin(), row.children.end(),
                                           [](const DetailsRow& child) { return child.missing; });
        // Of four faces with one missing, the family's row is followed by one for that face. With
        // all four missing the family's row says it all, and a row without children also ends
        // here, as 0 equals 0.
        if (std::size_t(missing) == row.children.size())
            continue;
        for (const DetailsRow& child : row.children) {
            if (!child.missing)
                continue;
            printed.rows.push_back(child);
            // An em space in the text itself does the indenting, and so it is measured with the
            // cell.
            if (!printed.rows.back().cells.isEmpty())
                printed.rows.back().cells[0].prepend(QStringLiteral("\u2003"));
        }
    }
    // Without rows each column would count as empty, and the headers after the first would be
    // lost.
    if (!printed.rows.empty())
        dropEmptyColumns(printed);
    return printed;
}

// Prints the title, a header and the rows, with the header repeated on each page that a row
// begins. The column widths are worked out from all rows before the first is drawn, so they stay
// the same across pages.
void ReportPages::table(const DetailsTable& shownTable, const TextStyle& rowStyle) {
    const DetailsTable table = printedRows(shownTable);
    flow_.space(10);
    const LaidOutText title = flow_.laidOut(table.title, tableTitleStyle, flow_.width());
    // The 3 points are the space that follows the title further down.
    const double titleHeight = title.height + flow_.points(3);
    if (table.rows.empty()) {
        // Room for the title and about one line, so that the two are not parted.
        flow_.ensure(titleHeight + flow_.points(rowStyle.points * 2));
        flow_.paragraph(table.title, tableTitleStyle);
        flow_.space(3);
        flow_.paragraph(table.empty, bodyStyle, flow_.points(gutterPoints));
        return;
    }
    const double padding = flow_.points(4);
    // Each column's widest text, header or cell, plus the padding that laidOutRow takes off again.
    std::vector<double> natural(std::size_t(table.headers.size()), 0.0);
    for (std::size_t column = 0; column < natural.size(); ++column) {
        natural[column] = flow_.naturalWidth(table.headers[int(column)], headerStyle) + padding;
        for (const DetailsRow& row : table.rows)
            if (column < std::size_t(row.cells.size()))
                natural[column] =
                    std::max(natural[column],
                             flow_.naturalWidth(row.cells[int(column)], rowStyle) + padding);
    }
    const std::vector<double> widths =
        columnWidths(natural, flow_.width() - flow_.points(gutterPoints));
    const Row header = laidOutRow(table.headers, widths, headerStyle);
    // Only the colour changes for a missing row, not the size: the widths were measured in
    // rowStyle and must still fit.
    const auto styleOf = [&](const DetailsRow& row) {
        return row.missing ? TextStyle{rowStyle.points, false, warningRed} : rowStyle;
    };
    // Laid out ahead because its height is needed for the page break; the loop below uses it
    // again.
    const Row first = laidOutRow(table.rows.front().cells, widths, styleOf(table.rows.front()));
    // The title stays with the header and the first row.
    flow_.ensure(titleHeight + header.height + first.height);
    flow_.paragraph(table.title, tableTitleStyle);
    flow_.space(3);
    drawRow(header, widths, false, true);
    for (const DetailsRow& row : table.rows) {
        const Row laid =
            &row == &table.rows.front() ? first : laidOutRow(row.cells, widths, styleOf(row));
        // The header again on each page the table continues on; a row's note stays with it.
        const double noteHeight =
            row.note.isEmpty()
                ? 0
                : flow_.laidOut(row.note, noteStyle, flow_.width() - flow_.points(gutterPoints + 8))
                      .height;
        // ensure returns true when it began a new page, and the header has to come before the row
        // there.
        if (flow_.ensure(laid.height + noteHeight))
            drawRow(header, widths, false, true);
        drawRow(laid, widths, row.missing, false);
        // Indented 8 points more than the rows; the width left is the one its height was measured
        // with above.
        if (!row.note.isEmpty())
            flow_.paragraph(row.note, noteStyle, flow_.points(gutterPoints + 8));
    }
}

// Sums the builds up in one sentence instead of a table. It takes the first row as the earliest
// save and the last as the latest, so the rows must come in that order.
void ReportPages::saveHistory(const DetailsTable& builds) {
    flow_.space(10);
    flow_.paragraph(ReportWords::tr("保存の履歴"), tableTitleStyle);
    flow_.space(3);
    const double indent = flow_.points(gutterPoints);
    if (builds.rows.empty()) {
        flow_.paragraph(builds.empty, bodyStyle, indent);
        return;
    }
    const QString first = builds.rows.front().cells.value(0);
    const QString last = builds.rows.back().cells.value(0);
    // Both builds are put in by a single arg call, so a percent sign and digit in the first are
    // not taken for a place to fill.
    flow_.paragraph(ReportWords::tr("最初のビルド %1、最後のビルド %2、保存 %n 回", nullptr,
                                    int(builds.rows.size()))
                        .arg(first, last),
                    bodyStyle, indent);
}

// Always begins a new page, which layOut relies on when it notes the file's first page.
void ReportPages::file(std::size_t index) {
    const ReportFile& file = files_[index];
    flow_.startPage();
    const TextStyle titleStyle =
        hasFindings(file) ? TextStyle{fileTitleStyle.points, true, warningRed} : fileTitleStyle;
    flow_.paragraph(file.name, titleStyle);
    if (file.failure.isEmpty())
        flow_.paragraph(displayedKind(file.facts.kind), {10, false, quietGrey});
    flow_.space(10);
    // An unreadable file has no details, so its page ends with the reason.
    if (!file.failure.isEmpty()) {
        warning(file.failure);
        return;
    }
    fieldsBeside(index);
    flow_.space(12);
    findings(file);
    const DetailsTexts& texts = file.texts;
    // Pointers instead of copies, so that the loop can tell by address which of the two is the
    // note and print it in the smaller style.
    for (const QString* line : {&texts.senderSummary, &texts.xmpNote})
        if (!line->isEmpty())
            flow_.paragraph(*line, line == &texts.xmpNote ? noteStyle : bodyStyle,
                            flow_.points(gutterPoints));
    table(texts.fonts, bodyStyle);
    table(texts.links, bodyStyle);
    // The title is empty when the file's details could not be read and nothing was judged.
    if (!file.preflight.title.isEmpty())
        preflight(file.preflight);
    if (texts.hasBuildRecords)
        saveHistory(texts.builds);
}

// Draws every page, or with no painter only learns where each file's pages begin and how many
// pages there are. False when carryOn stopped it.
bool layOut(PageFlow& flow, const ReportJob& job, const std::vector<ReportFile>& files,
            std::vector<int>& firstPages, ReleasePictures& pictures,
            const std::function<bool()>& carryOn) {
    // Declared before pages, which holds a pointer to it, so that it is destroyed after it.
    std::optional<DecodedPreviews> previews;
    if (flow.painter())
        previews.emplace(files);
    ReportPages pages(flow, job, files, firstPages, pictures, previews ? &*previews : nullptr);
    pages.cover();
    if (files.size() > 1)
        pages.contents();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Asked before each file, so a stop takes effect between files; the cover and contents are
        // done by then.
        if (!carryOn())
            return false;
        // The file begins on the page after the current one: after a cover and one page of
        // contents, the first file gets 3. The drawing pass stores the same numbers again, after
        // the contents were drawn from those of the first pass.
        firstPages[i] = flow.page() + 1;
        pages.file(i);
    }
    return true;
}

} // namespace

QPageSize reportPageSize(const QLocale& locale) {
    // Only the US system gives Letter; a locale with UK imperial units gets A4.
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QString reportStoppedText(const QString& out) {
    return ReportWords::tr("レポートを途中で止めたため、%1 は書いていません")
        .arg(QFileInfo(out).fileName());
}

ReportOutcome writeReport(const QString& out, const ReportJob& job,
                          const std::vector<ReportFile>& files, const QPageSize& pageSize,
                          const std::function<bool(std::size_t)>& carryOn) {
    using End = ReportOutcome::End;
    // Writes to a temporary file that replaces out only on commit. Any return before that drops it
    // and leaves an earlier report in place.
    QSaveFile saved(out);
    if (!saved.open(QIODevice::WriteOnly))
        return {End::Failed,
                ReportWords::tr("%1 を書き込めません：%2").arg(out, saved.errorString())};
    QPdfWriter writer(&saved);
    // Page size, margins and resolution must be set before a PageFlow is made, since it works out
    // its width and lower edge from them once. At 600 dpi a point is 600 / 72, about 8.33 units.
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(18, 18, 18, 12), QPageLayout::Millimeter);
    writer.setResolution(600);
    writer.setTitle(ReportWords::tr("%1 のレポート").arg(job.title));
    writer.setCreator(QStringLiteral("Paginox Desk %1").arg(job.version));

    std::size_t done = 0;
    // Counts through both passes: with 3 files carryOn gets 0 to 2 while measuring and 3 to 5
    // while drawing. Without carryOn the report runs to its end.
    const auto stepDone = [&] { return !carryOn || carryOn(done++); };
    std::vector<int> firstPages(files.size(), 0);
    ReleasePictures pictures;
    LayoutCache layouts;
    int pageCount = 0;
    {
        // Measures before the painter is begun, so nothing is drawn yet. The empty function for
        // page starts is not called, as this flow has no painter.
        PageFlow measured(writer, nullptr, layouts, {});
        if (!layOut(measured, job, files, firstPages, pictures, stepDone)) {
            saved.cancelWriting();
            return {End::Stopped, reportStoppedText(out)};
        }
        pageCount = measured.page();
    }
    QPainter painter;
    if (!painter.begin(&writer))
        return {End::Failed, ReportWords::tr("%1 を書き込めません").arg(out)};
    // Called by the drawing flow as each page begins; pageCount is final by then. The job's title
    // may take 70 percent of the width and the page number 30.
    const auto pageFoot = [&](QPainter& on, int page) {
        const QRect paintRect = writer.pageLayout().paintRectPixels(writer.resolution());
        // Used just to lay out and measure texts. It starts no page, so it does not call this
        // function again.
        PageFlow foot(writer, nullptr, layouts, {});
        const TextStyle style = noteStyle;
        const QString number = QStringLiteral("%1 / %2").arg(page).arg(pageCount);
        const LaidOutText title = foot.laidOut(job.title, style, paintRect.width() * 0.7);
        const LaidOutText pageNumber = foot.laidOut(number, style, paintRect.width() * 0.3);
        // 10 points above the lower edge, within the 24 that PageFlow keeps free of content.
        const double y = paintRect.height() - foot.points(10);
        drawLaidOut(on, title, QPointF(0, y), quietGrey);
        drawLaidOut(on, pageNumber,
                    QPointF(paintRect.width() - foot.naturalWidth(number, style), y), quietGrey);
    };
    PageFlow drawn(writer, &painter, layouts, pageFoot);
    const bool whole = layOut(drawn, job, files, firstPages, pictures, stepDone);
    // Ending the painter completes the PDF, so it has to come before the commit.
    painter.end();
    if (!whole) {
        saved.cancelWriting();
        return {End::Stopped, reportStoppedText(out)};
    }
    // Also fails when an earlier write did, for instance on a full disk, so such errors are
    // reported here.
    if (!saved.commit())
        return {End::Failed,
                ReportWords::tr("%1 を書き込めません：%2").arg(out, saved.errorString())};
    return {End::Written, QString()};
}

} // namespace paginox
