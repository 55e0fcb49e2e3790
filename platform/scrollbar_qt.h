/*
 * A Qt scroll bar that reports the user's actions to its parent window and leaves the resting
 * position to the program. Qt's signals go through Action or the release handler to Tell2, which
 * sends the message. Pos holds the accepted position, and the slider is put back to it once the
 * message has been sent.
 */
#pragma once
// Inside the window layer only: the scroll bar widget. Nothing outside platform/ includes this.
#include <QScrollBar>

#include "platform/control_qt.h"

class ScrollWidget : public QScrollBar, public ControlBase {
public:
    ScrollWidget(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            // The dropped position is sent first, while the slider still stands there; afterwards
            // the slider goes to Pos, which the parent may have changed while handling the
            // message.
            Tell2(SB_THUMBPOSITION, sliderPosition());
            Tell2(SB_ENDSCROLL, 0);
            QuietScope q(this);
            setSliderPosition(Pos);
        });
    }
    int Pos = 0;
    void Tell2(UINT code, int pos) {
        WindowRecord* r = Rec(this);
        if (!r || Quiet) return;
        UINT message = orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
        WindowLayer::Send(r->Parent, message, MAKEWPARAM(code, static_cast<unsigned>(pos)), reinterpret_cast<LPARAM>(r->Handle));
    }
    void Action(int action) {
        if (Quiet) return;
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case SliderSingleStepSub: code = SB_LINEUP; break;
        case SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case SliderPageStepSub: code = SB_PAGEUP; break;
        case SliderToMinimum: code = SB_TOP; break;
        case SliderToMaximum: code = SB_BOTTOM; break;
        // Returns without resetting the slider, so the thumb follows the mouse until it is
        // released.
        case SliderMove: Tell2(SB_THUMBTRACK, sliderPosition()); return;
        default: return;
        }
        // Qt emits this action after moving its slider position but before taking it over as the
        // value. Restoring Pos below therefore cancels Qt's own step, and a Pos changed during
        // this message is the one that stays.
        Tell2(code, 0);
        // The bar moves only when its parent says where (SetScrollPos).
        setSliderPosition(Pos);
        if (action != SliderMove) Tell2(SB_ENDSCROLL, 0);
    }
};

QWidget* MakeScrollWidget(const CControlTemplate& t, QWidget* parent);
