// The pictures of the main window: its own icon and its big buttons, drawn at their size.
#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icon_paint.h"
#include "resources/main.h"

namespace {

constexpr int kSize = 48;

// Selects the fill and the outline together; the shapes drawn afterwards use this pair until
// another one is selected. Both are taken by reference, so the caller's objects stay the ones in
// use.
void Pens(CDC& dc, CBrush& brush, CPen& pen) {
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
}

// The program: a till with a green screen.
void Till(CDC& dc, int cx, int cy) {
    CBrush body(RGB(70, 80, 95));
    CPen rim(PS_SOLID, 2, RGB(35, 40, 50));
    Pens(dc, body, rim);
    dc.RoundRect(cx * 8 / 100, cy * 46 / 100, cx * 92 / 100, cy * 92 / 100, cx / 8, cy / 8);
    // Only the fill changes for the screen; the same rim outlines both parts.
    CBrush screen(RGB(60, 190, 110));
    Pens(dc, screen, rim);
    dc.Rectangle(cx * 22 / 100, cy * 10 / 100, cx * 78 / 100, cy * 42 / 100);
    // Two rows of four keys. Multiplying before dividing keeps the whole-number percentages from
    // becoming zero: at 48 pixels the keys start at x 8, 16, 24 and 33 and at y 25 and 33.
    // FillSolidRect takes a width and a height, whereas Rectangle above takes the right and bottom
    // edges.
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k)
            dc.FillSolidRect(cx * (18 + 17 * k) / 100, cy * (54 + 16 * row) / 100, cx / 10, cy / 10, RGB(230, 230, 235));
}

// The same drawing serves both sizes because its shapes are given as shares of cx and cy; only the
// rim stays 2 pixels wide, so it looks heavier at 32.
const CImageResource MainIcon(IDI_MAIN, 32, 32, [](CDC& dc, int cx, int cy) { Till(dc, cx, cy); });
const CImageResource Sales(IDI_MAIN_SALES, kSize, kSize, [](CDC& dc, int cx, int cy) { Till(dc, cx, cy); });

const CImageResource Help(IDI_MAIN_HELP, kSize, kSize, [](CDC& dc, int cx, int cy) {
    CBrush fill(RGB(40, 110, 200));
    CPen rim(PS_SOLID, 2, RGB(20, 60, 130));
    Pens(dc, fill, rim);
    dc.Ellipse(2, 2, cx - 2, cy - 2);
    DrawIconText(dc, "?", RECT{0, 0, cx, cy}, cy * 70 / 100, RGB(255, 255, 255));
});

// The manager: a rising bar chart.
const CImageResource Manager(IDI_MAIN_MANAGER, kSize, kSize, [](CDC& dc, int cx, int cy) {
    CBrush board(RGB(250, 250, 245));
    CPen rim(PS_SOLID, 2, RGB(90, 90, 90));
    Pens(dc, board, rim);
    dc.Rectangle(3, 3, cx - 3, cy - 3);
    const COLORREF colors[] = {RGB(230, 120, 40), RGB(60, 160, 80), RGB(40, 110, 200)};
    for (int k = 0; k < 3; ++k) {
        // The tops rise by 18 percent per bar while the height is measured back to a fixed base at
        // 84 percent, so the bars stand on one line. At 48 pixels the tops are 28, 20 and 11, the
        // base is 40 and the heights are 12, 20 and 29.
        const int top = cy * (60 - 18 * k) / 100;
        dc.FillSolidRect(cx * (18 + 24 * k) / 100, top, cx * 18 / 100, cy * 84 / 100 - top, colors[k]);
    }
});

// The time clock: a clock face at ten past ten.
const CImageResource TimeClock(IDI_MAIN_TIMECLOCK, kSize, kSize, [](CDC& dc, int cx, int cy) {
    CBrush face(RGB(255, 255, 250));
    CPen rim(PS_SOLID, 4, RGB(180, 40, 40));
    Pens(dc, face, rim);
    dc.Ellipse(3, 3, cx - 3, cy - 3);
    // A thinner dark pen replaces the rim for the hands. LineTo leaves the drawing position at the
    // end of the line, so each hand first moves back to the centre. At 48 pixels they run from
    // (24, 24) to (14, 15) and to (35, 12).
    CPen hands(PS_SOLID, 3, RGB(30, 30, 30));
    dc.SelectObject(&hands);
    dc.MoveTo(cx / 2, cy / 2);
    dc.LineTo(cx * 30 / 100, cy * 32 / 100);
    dc.MoveTo(cx / 2, cy / 2);
    dc.LineTo(cx * 74 / 100, cy * 26 / 100);
});

// The kitchen: a pot with a lid.
const CImageResource Kitchen(IDI_MAIN_KITCHEN, kSize, kSize, [](CDC& dc, int cx, int cy) {
    CBrush pot(RGB(150, 150, 160));
    CPen rim(PS_SOLID, 2, RGB(70, 70, 80));
    Pens(dc, pot, rim);
    dc.RoundRect(cx * 14 / 100, cy * 40 / 100, cx * 86 / 100, cy * 88 / 100, cx / 6, cy / 6);
    // The lid's lower edge and the pot's upper edge share the 40 percent line, and the knob ends
    // where the lid starts at 32 percent; move them together.
    dc.Rectangle(cx * 10 / 100, cy * 32 / 100, cx * 90 / 100, cy * 40 / 100);
    dc.Ellipse(cx * 44 / 100, cy * 20 / 100, cx * 56 / 100, cy * 32 / 100);
});

// The bar: a glass.
const CImageResource Bar(IDI_MAIN_BAR, kSize, kSize, [](CDC& dc, int cx, int cy) {
    CBrush drink(RGB(230, 170, 40));
    CPen rim(PS_SOLID, 2, RGB(110, 80, 20));
    Pens(dc, drink, rim);
    // The corners run clockwise from the rim's left end, down the right side, around the foot and
    // back up; Polygon joins the last point to the first. At 48 pixels the stem lies between x 23
    // and 24, so it is mostly outline. The count passed to Polygon must match this array.
    const POINT glass[] = {{cx * 20 / 100, cy * 14 / 100}, {cx * 80 / 100, cy * 14 / 100}, {cx * 52 / 100, cy * 56 / 100},
                           {cx * 52 / 100, cy * 82 / 100}, {cx * 70 / 100, cy * 88 / 100}, {cx * 30 / 100, cy * 88 / 100},
                           {cx * 48 / 100, cy * 82 / 100}, {cx * 48 / 100, cy * 56 / 100}};
    dc.Polygon(glass, 8);
});

}  // namespace
