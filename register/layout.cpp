/*
 * Rescales stored control rectangles from the last client size to a new one. Rects and LayoutSize
 * must be filled before the first call of Layout, which then updates both for the next one. Order
 * matters within a pass: an edge that depends on another control is set either before both are
 * scaled, in old units, or after, in new ones. The first pass also closes the gap of a hidden
 * department strip and moves the product buttons.
 */
#include "register/layout.h"

#include "resources/touch.h"

namespace {

// Products of doubles that are whole in exact arithmetic may land just below the integer.
constexpr double kRoundingSlack = 1e-7;

// Cuts toward zero after a tiny push away from it: 99.99999999 becomes 100, while 99.5 still
// becomes 99.
int Truncate(double v) { return static_cast<int>(v < 0 ? v - kRoundingSlack : v + kRoundingSlack); }

constexpr int kDescriptionMargin = 197;
constexpr int kTabRows = 10;
constexpr int kOutOfSight = 9999;

// Scaled after the tabs, in this order.
const int kScaledControls[] = {IDC_TOUCH_NAV_CASHIER, IDC_TOUCH_NAV_OPEN, IDC_TOUCH_NAV_FRAME, IDC_TOUCH_NEXT,
                               IDC_TOUCH_PREV,        IDC_TOUCH_UP,       IDC_TOUCH_DOWN,      IDC_TOUCH_NAV_STAFF,
                               IDC_TOUCH_FINISH};
const int kScaledAfterFunctions[] = {IDC_TOUCH_QTY,       IDC_TOUCH_EDIT,     IDC_TOUCH_ITEM_TOOLS,
                                     IDC_TOUCH_TOTAL,     IDC_TOUCH_SALE_LINES, IDC_TOUCH_NAV_LIST,
                                     IDC_TOUCH_ENTRY,     IDC_TOUCH_ENTRY2,   IDC_TOUCH_ENTRY_LABEL};

}  // namespace

RECT PlacedRect(const CRectD& r) {
    return RECT{Truncate(r.left), Truncate(r.top), Truncate(r.right), Truncate(r.bottom)};
}

std::vector<int> CTouchLayout::Ids(const CTouchLayoutSettings& s) {
    std::vector<int> ids;
    for (int i = 0; i < s.CategoryButtons + s.ProductButtons; ++i) ids.push_back(IDC_TOUCH_PANEL + i);
    ids.push_back(IDC_TOUCH_STRIP);
    for (int i = 0; i < kTouchDepartmentTabs; ++i) ids.push_back(IDC_TOUCH_DEPARTMENT + i);
    ids.insert(ids.end(), std::begin(kScaledControls), std::end(kScaledControls));
    ids.insert(ids.end(), s.FunctionIds.begin(), s.FunctionIds.end());
    ids.insert(ids.end(), std::begin(kScaledAfterFunctions), std::end(kScaledAfterFunctions));
    ids.push_back(IDC_TOUCH_NAV_HIDE);
    ids.push_back(IDC_TOUCH_CATEGORY_FRAME);
    // Layout reads this rectangle for the category frame even when there are no category buttons.
    if (s.CategoryButtons == 0) ids.push_back(IDC_TOUCH_PANEL);
    return ids;
}

void CTouchLayout::Scale(int id, double sx, double sy, int shift, const CTouchLayoutSettings& s) {
    CRectD& r = Rects[id];
    r.left *= sx;
    r.right *= sx;
    // The shift comes off before scaling. With a last height of 600, a client of 557 and a shift
    // of 43, sy is 600 / 600 = 1 and a top of 143 moves to 100.
    r.top = (r.top - shift) * sy;
    r.bottom = (r.bottom - shift) * sy;
    const int firstProduct = IDC_TOUCH_PANEL + s.CategoryButtons;
    if (FirstLayout && id >= firstProduct && id < firstProduct + s.ProductButtons) {
        r.left += kProductButtonShift;
        r.right += kProductButtonShift;
    }
}

bool CTouchLayout::Layout(SIZE client, const CTouchLayoutSettings& s) {
    // A minimized window has an empty client. Scaling to it would flatten the rectangles to zero,
    // and no later ratio could bring them back.
    if (client.cx <= 0 || client.cy <= 0 || LayoutSize.cx <= 0 || LayoutSize.cy <= 0) return false;
    // Later passes start from rectangles already moved up, so the strip is taken off only once.
    const int shift = FirstLayout && !s.ShowDepartments ? kStripPixels : 0;
    const double sx = static_cast<double>(client.cx) / LayoutSize.cx;
    const double sy = static_cast<double>(client.cy + shift) / LayoutSize.cy;
    auto scale = [&](int id) { Scale(id, sx, sy, shift, s); };

    for (int i = 0; i < s.CategoryButtons + s.ProductButtons; ++i) scale(IDC_TOUCH_PANEL + i);
    BaseFontSize *= sy;
    scale(IDC_TOUCH_STRIP);
    // Up to ten departments fit one row of double-height tabs.
    if (s.Departments < kTabRows + 1)
        for (int i = 0; i < kTabRows; ++i)
            Rects[IDC_TOUCH_DEPARTMENT + i].bottom = Rects[IDC_TOUCH_DEPARTMENT + kTabRows].bottom;
    // Without the navigation area the sale lines take its place.
    CRectD& lines = Rects[IDC_TOUCH_SALE_LINES];
    // Set in old units, before the navigation controls and the sale lines are scaled below; the
    // new edge is then scaled with the rest.
    lines.bottom = s.ShowNavigate ? Rects[IDC_TOUCH_NAV_CASHIER].top - 5 : Rects[IDC_TOUCH_NAV_FRAME].bottom;
    for (int i = 0; i < kTouchDepartmentTabs; ++i) scale(IDC_TOUCH_DEPARTMENT + i);
    for (int id : kScaledControls) scale(id);
    for (int id : s.FunctionIds) scale(id);
    for (int id : kScaledAfterFunctions) scale(id);

    // The hide button keeps a fixed 16 by 16 pixels, hung on the placed corner of the sale lines.
    // With their right edge at 400 it spans 379 to 395, or 389 to 405 without navigation.
    const RECT l = PlacedRect(Rects[IDC_TOUCH_SALE_LINES]);
    CRectD& hide = Rects[IDC_TOUCH_NAV_HIDE];
    hide.top = l.bottom + 5;
    hide.bottom = l.bottom + 21;
    hide.left = s.ShowNavigate ? l.right - 21 : l.right - 11;
    hide.right = s.ShowNavigate ? l.right - 5 : l.right + 5;
    Rects[IDC_TOUCH_NAV_FRAME].top = Rects[IDC_TOUCH_SALE_LINES].bottom;

    scale(IDC_TOUCH_CATEGORY_FRAME);
    CRectD& frame = Rects[IDC_TOUCH_CATEGORY_FRAME];
    const int lastCategory = s.CategoryButtons > 0 ? IDC_TOUCH_PANEL + s.CategoryButtons - 1 : IDC_TOUCH_PANEL;
    frame.right = Rects[lastCategory].right + 5;
    if (s.CategoryButtons == 0) frame.top = frame.bottom = kOutOfSight;

    LayoutSize = client;
    // Cleared only now, since each Scale call above tests it.
    FirstLayout = false;
    return true;
}

int CTouchLayout::DescriptionWidth() const {
    auto at = Rects.find(IDC_TOUCH_SALE_LINES);
    if (at == Rects.end()) return 0;
    const RECT l = PlacedRect(at->second);
    return l.right - l.left - kDescriptionMargin;
}
