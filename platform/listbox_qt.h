/*
 * Reports selection changes and double clicks to the parent, but only when the control has the
 * LBS_NOTIFY style; without it the widget works silently.
 */
#pragma once
// Inside the window layer only: the list box widget. Nothing outside platform/ includes this.
#include <QListWidget>

#include "platform/control_qt.h"

class ListBoxWidget : public QListWidget, public ControlBase {
public:
    explicit ListBoxWidget(QWidget* parent) : QListWidget(parent) {
        connect(this, &QListWidget::itemSelectionChanged, this, [this] {
            if (WindowRecord* r = Rec(this); r && (r->Style & LBS_NOTIFY)) Tell(this, LBN_SELCHANGE);
        });
        connect(this, &QListWidget::itemDoubleClicked, this, [this] {
            if (WindowRecord* r = Rec(this); r && (r->Style & LBS_NOTIFY)) Tell(this, LBN_DBLCLK);
        });
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        // Must come before the base class paints, so that this paint already uses the colours.
        ApplyCtlColors(this, CTLCOLOR_LISTBOX, QPalette::Text, QPalette::Base);
        QListWidget::paintEvent(e);
    }
};

QWidget* MakeListBoxWidget(const CControlTemplate& t, QWidget* parent);
