#pragma once
// Inside the window layer only: the tab widget. Nothing outside platform/ includes this.
#include <QTabWidget>

#include "platform/control_qt.h"

class TabWidget : public QTabWidget, public ControlBase {
public:
    explicit TabWidget(QWidget* parent) : QTabWidget(parent) {
        connect(this, &QTabWidget::currentChanged, this, [this] {
            NMHDR h;
            h.code = TCN_SELCHANGE;
            TellHeader(this, h);
        });
    }
};

QWidget* MakeTabWidget(const CControlTemplate& t, QWidget* parent);
