#pragma once

#include <paginox/menu_bar_placement.h>

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;

namespace paginox {

class LinkLabel;

// The result window of one inspected document. It is shown as soon as it is constructed, with
// its design-time texts; its creator shows the reading state, then writes the title and the
// fields.
class Window1 final : public QMainWindow {
    Q_OBJECT
public:
    // applicationMenuBar holds the shared menu items, among them clcopy.
    Window1(QMenuBar* applicationMenuBar, MenuBarPlacement placement);

    // Shows that the document is being read: "読み込み中…" in place of the release, and no
    // edition or build, so that no design-time text passes for an answer.
    void showReading();

    // For a file that is not what its name says: why, beneath the release, on as many lines as
    // the edition's and the build's places hold.
    void showReason(const QString& reason);

    QPushButton* PushButton2() const;
    QLabel* StaticText1() const;
    QLabel* StaticText2() const;
    QLabel* StaticText3() const;
    LinkLabel* StaticText4() const;
    QLabel* StaticText5() const;
    QLabel* Label1() const;
    QLabel* Canvas1() const;

    QAction* clcopy() const;

    void Event_EnableMenuItems();
    // Puts the result line on the clipboard.
    bool _clcopy_Action();

private:
    void Layout(MenuBarPlacement placement);
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();
    void PushButton2_Action();

    const QPointer<QMenuBar> applicationMenuBar_;
};

} // namespace paginox
