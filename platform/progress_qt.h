#pragma once
// Inside the window layer only: the progress bar widget. Nothing outside platform/ includes this.
#include <QProgressBar>

#include "platform/control_qt.h"

class ProgressWidget : public QProgressBar, public ControlBase {
public:
    explicit ProgressWidget(QWidget* parent) : QProgressBar(parent) {
        setTextVisible(false);
        setRange(0, 100);
        setValue(0);
    }
    int Lower = 0, Upper = 100, Pos = 0, Step = 10;
    void Show() {
        // An empty range would make the bar a busy indicator; it shows an empty bar instead.
        if (Upper > Lower) {
            setRange(Lower, Upper);
            setValue(std::clamp(Pos, Lower, Upper));
        } else {
            setRange(0, 1);
            setValue(0);
        }
    }
};

QWidget* MakeProgressWidget(const CControlTemplate& t, QWidget* parent);
