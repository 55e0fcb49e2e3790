#pragma once
// Inside the window layer only: the progress bar widget. Nothing outside platform/ includes this.
#include <QProgressBar>
#include <QResizeEvent>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <cstdint>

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
        if (Upper > Lower)
            setRange(Lower, Upper);
        else
            setRange(0, 1);
        Drawn = Fill();
        update();
    }
    // Long loops move the bar once per step: a position reaches the Qt bar only when it fills
    // another pixel, and the bar then paints with its window's next paint, not at once.
    void Move() {
        const int fill = Fill();
        if (fill == Drawn) return;
        Drawn = fill;
        update();
    }

protected:
    // The bar draws our position; Qt's own value, which repaints at once when set, stays unused.
    void initStyleOption(QStyleOptionProgressBar* option) const override {
        QProgressBar::initStyleOption(option);
        option->progress = Upper > Lower ? std::clamp(Pos, Lower, Upper) : 0;
    }
    void resizeEvent(QResizeEvent* event) override {
        QProgressBar::resizeEvent(event);
        Drawn = Fill();
    }

private:
    int Drawn = -1;  // the fill last drawn for, in pixels
    int Fill() const {
        if (Upper <= Lower) return 0;
        const int64_t done = std::clamp(Pos, Lower, Upper) - int64_t{Lower};
        return static_cast<int>(done * width() / (int64_t{Upper} - Lower));
    }
};

QWidget* MakeProgressWidget(const CControlTemplate& t, QWidget* parent);
