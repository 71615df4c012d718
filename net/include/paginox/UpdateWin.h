#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace paginox {

// The update notice: a floating window that stays in front and offers the maker's website.
// It deletes itself when closed.
class UpdateWin : public QWidget {
    Q_OBJECT

public:
    UpdateWin();

    void PushButton1_Action();
    void PushButton2_Action();

    QLabel* const Label1;
    QPushButton* const PushButton1;
    QPushButton* const PushButton2;
};

} // namespace paginox
