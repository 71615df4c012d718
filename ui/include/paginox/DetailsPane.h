#pragma once

#include <paginox/document_details.h>
#include <paginox/inspection.h>

#include <QWidget>

class QLabel;

namespace paginox {

class ElidedLabel;
class PagePreviewView;

// A document's details in brief, beside a list of documents: its first page's preview (or its
// release picture), its kind where it is not a document or template (with an IDML package's
// pages), the release that opens it, the fonts and links missing on this machine (and, where
// the file records it, at its sender), the links changed since they were placed, its twin (a
// document's IDML export, an IDML package's document) and whether it is cut short.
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
    // Shows what the facts tell while the document's details are read.
    void showReading(const QString& name, const DocumentFacts& facts);
    // Adds what the details tell, their fonts and links checked. A document's details need hold
    // only its XMP.
    void showDetails(const DocumentDetails& details);
    // Shows the print profile's verdict in brief; nothing where it is empty.
    void showPreflight(const QString& verdictText);

    PagePreviewView* previews() const { return previews_; }
    ElidedLabel* nameLine() const { return name_; }
    QLabel* kindLine() const { return kind_; }
    QLabel* opensInLine() const { return opensIn_; }
    QLabel* incompleteLine() const { return incomplete_; }
    QLabel* summaryLine() const { return summary_; }
    QLabel* senderLine() const { return sender_; }
    QLabel* preflightLine() const { return preflight_; }
    QLabel* twinLine() const { return twin_; }

signals:
    // The details of the file shown have been read and shown.
    void filled();

private:
    DocumentFacts facts_;
    PagePreviewView* previews_;
    ElidedLabel* name_;
    QLabel* kind_;
    QLabel* opensIn_;
    QLabel* incomplete_;
    QLabel* summary_;
    QLabel* sender_;
    QLabel* preflight_;
    QLabel* twin_;
};

} // namespace paginox
