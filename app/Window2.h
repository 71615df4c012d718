#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace paginox {

class LinkLabel;

// The About window: logo, product name, version, links to the maker's website and e-mail
// address, and a Close button. Modal, white, of fixed size; shown when built.
class Window2 final : public QWidget {
    Q_OBJECT
public:
    Window2();

    QPushButton* PushButton1() const;
    LinkLabel* StaticText1() const;
    QLabel* Canvas1() const;
    LinkLabel* StaticText2() const;
    QLabel* StaticText3() const;
    QLabel* StaticText5() const;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void PushButton1_Action();
    void Event_Open();
};

// The About window that is open, else a new one.
class Window2* Window2();

} // namespace paginox
