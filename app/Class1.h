#pragma once

#include <paginox/inspection.h>
#include <paginox/menu_bar_placement.h>

#include <QApplication>
#include <QString>

#include <filesystem>

namespace paginox {

class BatchWindow;
class Window1;

// The application object: document intake, the document check and the application's menu
// commands. Exactly one exists while the program runs.
class Class1 final : public QApplication {
public:
    Class1(int& argc, char** argv, MenuBarPlacement placement = platformMenuBarPlacement);
    // Releases the shared menu bar.
    ~Class1() override;

    MenuBarPlacement menuBarPlacement() const { return placement_; }

    void Event_EnableMenuItems();
    // item is the document's path, or empty when the desktop handed over none.
    void Event_OpenDocument(const QString& item);
    // Runs once, before any document or command is handled: sends the launch report.
    void Event_Open();
    bool _hiraku_Action();
    // Asks for a folder and opens a batch window for it.
    bool _openFolder_Action();
    bool _kono_Action();
    bool _upchk_Action();
    // Edit ▸ Preferences: opens the preferences, or brings the open one to the front.
    bool _preferences_Action();
    // File ▸ Close: closes the frontmost window, whichever of the program's windows it is.
    bool closeFrontWindow();
    // Checks one document and shows its result in a new result window.
    void VersionCheck(const QString& item);
    // Lists the documents beneath folder in a new batch window.
    void openBatchWindow(const QString& folder);
    // Opens a details window for the document, or brings its open one to the front; the window
    // reads the details on a thread of its own.
    void showDetails(const std::filesystem::path& document, const DocumentFacts& facts);
    QString UpdateCheck(const QString& app_id, const QString& ver, const QString& regi);
    void kcheck(const QString& app_id, const QString& ver, const QString& regi);

protected:
    bool event(QEvent* event) override;

private:
    void openChosenDocument();
    // File ▸ Show Details in the window opens the document's details.
    void offerDetails(Window1* window, const std::filesystem::path& document,
                      const DocumentFacts& facts);
    // The same in a batch window, for its current row.
    void offerDetails(BatchWindow* window);

    const MenuBarPlacement placement_;
};

// The application object.
Class1* App();

} // namespace paginox
