/*
 * Paints small button pictures with GDI calls instead of loading bitmaps. Each picture object ties
 * a number and a size to a function that paints it and receives the size as cx and cy. Most
 * coordinates are percentages of that size in whole-number arithmetic, so fractions are dropped:
 * 26% of 48 is 12. The helpers leave their own pens and brushes selected, so code that draws after
 * them selects what it needs, and later shapes cover earlier ones.
 */
#include "resources/icons.h"

#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icon_paint.h"

namespace {

// The 2-pixel pen is centred on the outline, so the inset of 2 keeps the rim inside the picture:
// at 48 the ellipse spans 2 to 46.
void Disc(CDC& dc, int cx, int cy, COLORREF fill, COLORREF rim) {
    CBrush brush(fill);
    CPen pen(PS_SOLID, 2, rim);
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
    dc.Ellipse(2, 2, cx - 2, cy - 2);
}

// Joins the points in order and leaves the line open. count must be at least 1, because the first
// point is read without a check.
void Stroke(CDC& dc, COLORREF color, int width, const POINT* points, int count) {
    CPen pen(PS_SOLID, width, color);
    dc.SelectObject(&pen);
    dc.MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) dc.LineTo(points[i].x, points[i].y);
}

const CImageResource Ok(IDI_OK, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Disc(dc, cx, cy, RGB(40, 160, 60), RGB(20, 100, 30));
    // At 48 by 48 the tick runs through (12, 24), (20, 33) and (36, 15), with a pen 48 / 9 = 5
    // pixels wide.
    const POINT tick[] = {{cx * 26 / 100, cy * 52 / 100}, {cx * 43 / 100, cy * 69 / 100}, {cx * 75 / 100, cy * 33 / 100}};
    Stroke(dc, RGB(255, 255, 255), cx / 9, tick, 3);
});

const CImageResource Cancel(IDI_CANCEL, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Disc(dc, cx, cy, RGB(200, 40, 40), RGB(130, 20, 20));
    const POINT a[] = {{cx * 32 / 100, cy * 32 / 100}, {cx * 68 / 100, cy * 68 / 100}};
    const POINT b[] = {{cx * 68 / 100, cy * 32 / 100}, {cx * 32 / 100, cy * 68 / 100}};
    Stroke(dc, RGB(255, 255, 255), cx / 9, a, 2);
    Stroke(dc, RGB(255, 255, 255), cx / 9, b, 2);
});

// Smaller and Bigger: an arrow down or up on a blue disc.
void Arrow(CDC& dc, int cx, int cy, bool up) {
    Disc(dc, cx, cy, RGB(40, 100, 190), RGB(20, 60, 120));
    // Disc has left its blue brush and dark pen selected; both are replaced here, or the arrow
    // would not come out white.
    CBrush white(RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(&white);
    dc.SelectObject(&pen);
    // The two directions mirror each other in percent. At 48, up gives tip 10, base 24 and tail
    // 36; down gives 37, 23 and 11.
    const int tip = up ? cy * 22 / 100 : cy * 78 / 100;
    const int base = up ? cy * 52 / 100 : cy * 48 / 100;
    const int tail = up ? cy * 76 / 100 : cy * 24 / 100;
    // The outline starts at the tip and goes round the head and shaft; Polygon joins the last
    // point to the first.
    const POINT arrow[] = {{cx / 2, tip},          {cx * 76 / 100, base}, {cx * 60 / 100, base},
                           {cx * 60 / 100, tail},  {cx * 40 / 100, tail}, {cx * 40 / 100, base},
                           {cx * 24 / 100, base}};
    dc.Polygon(arrow, 7);
}

const CImageResource Smaller(IDI_SMALLER, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) { Arrow(dc, cx, cy, false); });
const CImageResource Bigger(IDI_BIGGER, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) { Arrow(dc, cx, cy, true); });

// The numbers: white figures on a blue key.
std::vector<CImageResource> MakeNumberIcons() {
    std::vector<CImageResource> icons;
    // Room for all 21 is taken first, so the elements stay where they were built; a growing vector
    // would have to shift them to new storage.
    icons.reserve(21);
    for (int n = 0; n <= 20; ++n) {
        // n is captured by value because the painter is kept beyond this loop; a reference would
        // point to a variable that is gone.
        icons.emplace_back(IDI_NUMBER0 + n, kIconSize, kIconSize, [n](CDC& dc, int cx, int cy) {
            CBrush key(RGB(30, 80, 160));
            CPen rim(PS_SOLID, 2, RGB(15, 45, 100));
            dc.SelectObject(&key);
            dc.SelectObject(&rim);
            dc.RoundRect(2, 2, cx - 2, cy - 2, cx / 4, cy / 4);
            // Two figures need more width, so from 10 on the text is smaller: 23 pixels high
            // instead of 27 at size 48.
            DrawIconText(dc, std::to_string(n), RECT{0, 0, cx, cy}, n < 10 ? cy * 58 / 100 : cy * 48 / 100,
                  RGB(255, 255, 255));
        });
    }
    return icons;
}
const std::vector<CImageResource> NumberIcons = MakeNumberIcons();

// Clear: a backspace key with a cross.
const CImageResource Clear(IDI_CLEAR, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    CBrush fill(RGB(240, 170, 30));
    CPen rim(PS_SOLID, 2, RGB(150, 100, 10));
    dc.SelectObject(&fill);
    dc.SelectObject(&rim);
    // At 48 the key's point lies at (3, 24) and its body spans x 16 to 44 and y 10 to 37.
    const POINT key[] = {{cx * 8 / 100, cy / 2},         {cx * 34 / 100, cy * 22 / 100}, {cx * 92 / 100, cy * 22 / 100},
                         {cx * 92 / 100, cy * 78 / 100}, {cx * 34 / 100, cy * 78 / 100}};
    dc.Polygon(key, 5);
    // The cross is centred at 62% of the width, near the middle of the key's body and not of the
    // picture.
    const POINT a[] = {{cx * 48 / 100, cy * 36 / 100}, {cx * 76 / 100, cy * 64 / 100}};
    const POINT b[] = {{cx * 76 / 100, cy * 36 / 100}, {cx * 48 / 100, cy * 64 / 100}};
    Stroke(dc, RGB(255, 255, 255), cx / 12, a, 2);
    Stroke(dc, RGB(255, 255, 255), cx / 12, b, 2);
});

// The keyboard: three rows of keys and a space bar.
const CImageResource Keyboard(IDI_KEYBOARD, kKeyboardWidth, kKeyboardHeight, [](CDC& dc, int cx, int cy) {
    CBrush body(RGB(90, 90, 100));
    CPen rim(PS_SOLID, 1, RGB(40, 40, 50));
    dc.SelectObject(&body);
    dc.SelectObject(&rim);
    dc.RoundRect(0, 0, cx, cy, 8, 8);
    const int keys = 10;
    const int margin = 4;
    // At 48 by 24 both the pitch and the row height are 4: (48 - 8) / 10 and (24 - 8) / 4. The
    // fourth row holds the space bar.
    const int pitch = (cx - 2 * margin) / keys;
    const int rowHeight = (cy - 2 * margin) / 4;
    for (int row = 0; row < 3; ++row) {
        const int offset = row * pitch / 3;
        // The second and third rows are shifted by 1 and 2 pixels and get 9 keys instead of 10, as
        // a tenth would run into the right margin.
        for (int k = 0; k + (row > 0) < keys; ++k) {
            const int x = margin + offset + k * pitch;
            dc.FillSolidRect(x + 1, margin + row * rowHeight + 1, pitch - 2, rowHeight - 2, RGB(235, 235, 240));
        }
    }
    // The bar starts at 16 and is 16 wide, so it sits in the middle of 48.
    dc.FillSolidRect(margin + 3 * pitch, margin + 3 * rowHeight + 1, 4 * pitch, rowHeight - 2, RGB(235, 235, 240));
});

// Previous and Next: an arrow left or right on a blue disc.
void SideArrow(CDC& dc, int cx, int cy, bool right) {
    Disc(dc, cx, cy, RGB(40, 100, 190), RGB(20, 60, 120));
    CBrush white(RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(&white);
    dc.SelectObject(&pen);
    // Flips x for the left arrow: 78% of 48 is 37 pointing right, and 48 - 37 = 11 pointing left.
    auto x = [&](int percent) { return right ? cx * percent / 100 : cx - cx * percent / 100; };
    const POINT arrow[] = {{x(78), cy / 2},          {x(52), cy * 24 / 100}, {x(52), cy * 40 / 100},
                           {x(24), cy * 40 / 100},  {x(24), cy * 60 / 100}, {x(52), cy * 60 / 100},
                           {x(52), cy * 76 / 100}};
    dc.Polygon(arrow, 7);
}

const CImageResource Previous(IDI_PREVIOUS, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) { SideArrow(dc, cx, cy, false); });
const CImageResource Next(IDI_NEXT, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) { SideArrow(dc, cx, cy, true); });

// Clear All: a white sheet with an orange cross.
const CImageResource ClearAll(IDI_CLEAR_ALL, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(cx * 18 / 100, cy * 8 / 100, cx * 64 / 100, cy * 84 / 100, RGB(150, 150, 150));
    // The white sheet is inset in the grey one, which leaves a grey edge of 2 pixels at size 48.
    dc.FillSolidRect(cx * 22 / 100, cy * 12 / 100, cx * 56 / 100, cy * 76 / 100, RGB(255, 255, 255));
    const POINT a[] = {{cx * 32 / 100, cy * 30 / 100}, {cx * 68 / 100, cy * 70 / 100}};
    const POINT b[] = {{cx * 68 / 100, cy * 30 / 100}, {cx * 32 / 100, cy * 70 / 100}};
    Stroke(dc, RGB(230, 120, 20), cx / 9, a, 2);
    Stroke(dc, RGB(230, 120, 20), cx / 9, b, 2);
});

// Print: a printer with a sheet coming out.
const CImageResource Print(IDI_PRINT, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(cx * 28 / 100, cy * 8 / 100, cx * 44 / 100, cy * 30 / 100, RGB(255, 255, 255));
    dc.FillSolidRect(cx * 8 / 100, cy * 36 / 100, cx * 84 / 100, cy * 36 / 100, RGB(90, 90, 100));
    // Drawn after the body so that this sheet overlaps its lower part, from 62% down to 92%, and
    // seems to come out of it.
    dc.FillSolidRect(cx * 28 / 100, cy * 62 / 100, cx * 44 / 100, cy * 30 / 100, RGB(255, 255, 255));
    dc.FillSolidRect(cx * 76 / 100, cy * 44 / 100, cx * 8 / 100, cy * 6 / 100, RGB(60, 200, 60));
});

}  // namespace
