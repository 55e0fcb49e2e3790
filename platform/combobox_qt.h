#pragma once
// Inside the window layer only: the combo box widget. Nothing outside platform/ includes this.
#include <QComboBox>
#include <QLineEdit>

#include "platform/control_qt.h"

class ComboWidget : public QComboBox, public ControlBase {
public:
    explicit ComboWidget(QWidget* parent, bool editable) : QComboBox(parent) {
        setEditable(editable);
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, &QComboBox::activated, this, [this] { Tell(this, CBN_SELCHANGE); });
        if (editable)
            connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Tell(this, CBN_EDITCHANGE); });
    }
    bool Dropped = false;

    void showPopup() override {
        // A click into a window that is not yet the active one opens the list before Qt moves
        // its focus. The box hears of the focus first, as on the window system the windows
        // know, so that a box filled again when it gains the focus never refills an open list.
        if (!Quiet) NotifyFocusOn(this);
        Tell(this, CBN_DROPDOWN);
        Dropped = true;
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (Dropped) {
            Dropped = false;
            Tell(this, CBN_CLOSEUP);
        }
    }
};

QWidget* MakeComboWidget(const CControlTemplate& t, QWidget* parent);
