/*
 * Passes the progress control's calls on to its ProgressWidget, which holds range, position and
 * step and decides when to repaint. Without a widget the setters change nothing and the getters
 * give 0. OffsetPos and StepIt both end in SetPos, so the position is limited in one place.
 */
#include "platform/progress.h"

#include "platform/progress_qt.h"

QWidget* MakeProgressWidget(const CControlTemplate&, QWidget* parent) { return new ProgressWidget(parent); }

// ---- CProgressCtrl ----
void CProgressCtrl::SetRange(short lower, short upper) { SetRange32(lower, upper); }

void CProgressCtrl::SetRange32(int lower, int upper) {
    // Pos is not adjusted to the new range here; the widget limits it when it draws.
    if (auto* p = Widget<ProgressWidget>(this)) {
        p->Lower = lower;
        p->Upper = upper;
        p->Show();
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    lower = upper = 0;
    if (auto* p = Widget<ProgressWidget>(this)) {
        lower = p->Lower;
        upper = p->Upper;
    }
}

int CProgressCtrl::SetPos(int pos) {
    auto* p = Widget<ProgressWidget>(this);
    if (!p) return 0;
    int old = p->Pos;
    // std::clamp needs its bounds in order, and the range may have been given reversed.
    p->Pos = std::clamp(pos, std::min(p->Lower, p->Upper), std::max(p->Lower, p->Upper));
    p->Move();
    return old;
}

int CProgressCtrl::GetPos() const {
    auto* p = Widget<ProgressWidget>(this);
    return p ? p->Pos : 0;
}

int CProgressCtrl::OffsetPos(int delta) {
    const int64_t next = int64_t{GetPos()} + delta;
    return SetPos(static_cast<int>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
}

int CProgressCtrl::SetStep(int step) {
    auto* p = Widget<ProgressWidget>(this);
    if (!p) return 0;
    int old = p->Step;
    p->Step = step;
    return old;
}

int CProgressCtrl::StepIt() {
    auto* p = Widget<ProgressWidget>(this);
    if (!p) return 0;
    int old = p->Pos;
    // Range 0 to 100, position 95, step 10: next is 105 and wraps to 5. A negative step does not
    // wrap; SetPos stops it at the lower end.
    int64_t next = int64_t{p->Pos} + p->Step;
    // Stepping past the end starts again at the beginning.
    if (next > p->Upper) next = int64_t{p->Lower} + (next - p->Upper);
    SetPos(static_cast<int>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
    return old;
}
