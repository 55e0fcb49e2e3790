/*
 * Passes the scroll bar control's calls on to its ScrollWidget and converts between the platform's
 * ranges, which include the page, and Qt's, which do not. The widget's Pos is the position that
 * counts, and Qt's slider is set to match it after each change. Setting the slider raises a Qt
 * action of its own, so these changes are made inside a QuietScope.
 */
#include "platform/scrollbar.h"

#include "platform/scrollbar_qt.h"

QWidget* MakeScrollWidget(const CControlTemplate& t, QWidget* parent) {
    auto* s = new ScrollWidget(t.Style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
    s->setRange(0, 100);
    return s;
}

// ---- CScrollBar ----
void CScrollBar::SetScrollRange(int min, int max, BOOL) {
    if (auto* s = Widget<ScrollWidget>(this)) {
        QuietScope q(s);
        s->setRange(min, max);
        // The upper bound is never below min, as std::clamp requires, even for a reversed range.
        s->Pos = std::clamp(s->Pos, min, std::max(min, max));
        s->setSliderPosition(s->Pos);
    }
}

void CScrollBar::GetScrollRange(int* min, int* max) const {
    auto* s = Widget<ScrollWidget>(this);
    *min = s ? s->minimum() : 0;
    *max = s ? s->maximum() : 0;
}

int CScrollBar::SetScrollPos(int pos, BOOL) {
    auto* s = Widget<ScrollWidget>(this);
    if (!s) return 0;
    int old = s->Pos;
    s->Pos = std::clamp(pos, s->minimum(), s->maximum());
    QuietScope q(s);
    s->setSliderPosition(s->Pos);
    return old;
}

int CScrollBar::GetScrollPos() const {
    auto* s = Widget<ScrollWidget>(this);
    return s ? s->Pos : 0;
}

BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL) {
    auto* s = Widget<ScrollWidget>(this);
    if (!s || !info) return FALSE;
    QuietScope q(s);
    if (info->fMask & SIF_PAGE) s->setPageStep(static_cast<int>(std::max(1u, info->nPage)));
    if (info->fMask & SIF_RANGE) {
        // The platform's range includes the page; Qt's maximum is where the page starts.
        int page = (info->fMask & SIF_PAGE) ? static_cast<int>(info->nPage) : 0;
        // With nMin 0, nMax 99 and nPage 10 Qt's maximum is 90, the last place a full page can
        // start. A page of 0 or 1 takes nothing off.
        s->setRange(info->nMin, std::max(info->nMin, info->nMax - std::max(page - 1, 0)));
    }
    // Limits are set first, so the position is checked against the new range.
    if (info->fMask & SIF_POS) s->Pos = std::clamp(info->nPos, s->minimum(), s->maximum());
    s->setSliderPosition(s->Pos);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
    auto* s = Widget<ScrollWidget>(this);
    if (!s || !info) return FALSE;
    // The mask is only recorded; the fields below are filled whatever it holds.
    info->fMask = mask;
    info->nPage = static_cast<UINT>(s->pageStep());
    info->nMin = s->minimum();
    // Undoes the conversion in SetScrollInfo: maximum 90 and page 10 give 99.
    info->nMax = s->maximum() + std::max(s->pageStep() - 1, 0);
    info->nPos = s->Pos;
    // During a drag this follows the thumb, while nPos stays at the last position set.
    info->nTrackPos = s->sliderPosition();
    return TRUE;
}
