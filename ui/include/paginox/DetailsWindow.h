#pragma once

#include <paginox/details_texts.h>
#include <paginox/menu_bar_placement.h>
#include <paginox/preflight_texts.h>

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <optional>

class QFormLayout;
class QLabel;
class QMenuBar;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace paginox {

class PagePreviewView;

// What a document says about itself: its first page's preview, its release and dates, whether
// it lies whole in its file, its save history, fonts and links. It shows at once with what the
// facts tell; its creator reads the details and hands them to showDetails.
class DetailsWindow final : public QMainWindow {
    Q_OBJECT
public:
    // applicationMenuBar holds the shared menu items, among them clcopy.
    DetailsWindow(QMenuBar* applicationMenuBar, MenuBarPlacement placement,
                  std::filesystem::path document, const DocumentFacts& facts);

    const std::filesystem::path& document() const { return document_; }
    bool isFilled() const { return filled_; }
    const DetailsTexts& texts() const { return texts_; }

    // Fills the window with the details read.
    void showDetails(const DocumentDetails& details);

    // The plain-text report Copy puts on the clipboard.
    QString report() const;

    PagePreviewView* previews() const { return previews_; }
    // Release, edition, build, opens in, creator tool, created, modified.
    QFormLayout* fields() const { return fields_; }
    QLabel* incompleteLine() const { return incomplete_; }
    QLabel* summaryLine() const { return summary_; }
    QLabel* problemLine() const { return problem_; }
    // That the XMP tells of the document's last save (IDML packages and INX files only).
    QLabel* xmpNoteLine() const { return xmpNote_; }
    // The fonts substituted or missing where the file was written.
    QLabel* senderLine() const { return sender_; }
    // The print profile's verdict, and the checks it could not make.
    QLabel* preflightLine() const { return preflightLine_; }
    QLabel* preflightUnknownLine() const { return preflightUnknown_; }
    QLabel* preflightSourceLine() const { return preflightSource_; }
    // The findings, grouped by check.
    QTreeWidget* findingList() const { return findings_; }
    QLabel* twinLine() const { return twin_; }
    QTreeWidget* buildList() const { return builds_; }
    QTreeWidget* historyList() const { return history_; }
    QTreeWidget* fontList() const { return fonts_; }
    QTreeWidget* linkList() const { return links_; }
    // The preview, the fields and the summary, above the tabs.
    QScrollArea* upperPart() const { return upperPart_; }
    QTabWidget* tabs() const { return tabs_; }

    void Event_EnableMenuItems();
    // Puts the report on the clipboard.
    bool _clcopy_Action();
    // Asks for a file and writes the document's PDF report there (ReportSaving).
    bool _saveReport_Action();

signals:
    // The details have been shown.
    void filled();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void addMenuHandlers();
    void showTexts();
    void showTable(QTreeWidget* list, const DetailsTable& table);
    void showPreflight(const PreflightVerdict& verdict, const PrintFacts& facts);
    // Gives the upper part the height its content needs, up to a share of the window's, and
    // the tabs the rest.
    void shareHeight();
    // Shrinks the page preview, where it must, to show whole with its tabs in the upper part.
    void fitPreview();

    const std::filesystem::path document_;
    const DocumentFacts facts_;
    const QPointer<QMenuBar> applicationMenuBar_;
    DetailsTexts texts_;
    std::optional<DocumentDetails> details_; // for the PDF report, once read
    bool filled_ = false;
    PagePreviewView* previews_ = nullptr;
    QLabel* incomplete_ = nullptr;
    QFormLayout* fields_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* problem_ = nullptr;
    QScrollArea* upperPart_ = nullptr;
    QSplitter* heightShare_ = nullptr;
    bool shareChosen_ = false;
    QLabel* xmpNote_ = nullptr;
    QLabel* sender_ = nullptr;
    QLabel* preflightLine_ = nullptr;
    QLabel* preflightUnknown_ = nullptr;
    QLabel* preflightSource_ = nullptr;
    QTreeWidget* findings_ = nullptr;
    std::optional<PreflightTexts> preflight_;
    QLabel* twin_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* buildsTitle_ = nullptr;
    QLabel* historyTitle_ = nullptr;
    QTreeWidget* builds_ = nullptr;
    QTreeWidget* history_ = nullptr;
    QTreeWidget* fonts_ = nullptr;
    QTreeWidget* links_ = nullptr;
};

} // namespace paginox
