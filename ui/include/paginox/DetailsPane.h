#pragma once

#include <paginox/inspection.h>
#include <paginox/xmp_details.h>

#include <QWidget>

class QLabel;

namespace paginox {

class PagePreviewView;

// A document's details in brief, beside a list of documents: its first page's preview (or its
// release picture), the release that opens it, the fonts and links missing on this machine, and
// whether it is cut short.
class DetailsPane final : public QWidget {
    Q_OBJECT
public:
    explicit DetailsPane(QWidget* parent = nullptr);

    // Wide enough for the largest preview even while the pane is empty, so that a window sized
    // by its hints leaves its other parts their width.
    QSize sizeHint() const override;

    // Shows no document, and how to choose one.
    void clear();
    // Shows a file that has no details: one that could not be read or is not a document.
    void showWithoutDetails(const QString& name, const QString& why);
    // Shows what the facts tell while the document's XMP is read.
    void showReading(const QString& name, const DocumentFacts& facts);
    // Adds what the XMP tells, its fonts and links checked.
    void showXmp(const XmpDetails& xmp);

    PagePreviewView* previews() const { return previews_; }
    QLabel* nameLine() const { return name_; }
    QLabel* opensInLine() const { return opensIn_; }
    QLabel* incompleteLine() const { return incomplete_; }
    QLabel* summaryLine() const { return summary_; }

signals:
    // The XMP of the document shown has been read and shown.
    void filled();

private:
    DocumentFacts facts_;
    PagePreviewView* previews_;
    QLabel* name_;
    QLabel* opensIn_;
    QLabel* incomplete_;
    QLabel* summary_;
};

} // namespace paginox
