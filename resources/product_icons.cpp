// The pictures of the "Products" window's buttons.
#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icon_paint.h"
#include "resources/icons.h"

namespace {

// The width is in the same units as the points; callers pass a fraction of cx, such as cx / 8, so
// that strokes thicken with the icon.
void Line(CDC& dc, COLORREF color, int width, POINT from, POINT to) {
    CPen pen(PS_SOLID, width, color);
    dc.SelectObject(&pen);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
}

// A white sheet with grey text lines.
void Sheet(CDC& dc, int cx, int cy) {
    // Positions are percentages of the icon, multiplied before dividing because the arithmetic is
    // in integers: for cx = 50, 50 * 16 / 100 is 8, while 16 / 100 alone would be 0. The white
    // block goes on top, 3% in from each side, and leaves the grey as a border.
    dc.FillSolidRect(cx * 16 / 100, cy * 8 / 100, cx * 60 / 100, cy * 84 / 100, RGB(120, 120, 130));
    dc.FillSolidRect(cx * 19 / 100, cy * 11 / 100, cx * 54 / 100, cy * 78 / 100, RGB(255, 255, 255));
    // The lines start at 22, 35, 48, 61 and 74%; the last ends at 79%, inside the white area that
    // ends at 89%.
    for (int row = 0; row < 5; ++row)
        dc.FillSolidRect(cx * 26 / 100, cy * (22 + 13 * row) / 100, cx * 40 / 100, cy * 5 / 100, RGB(150, 150, 160));
}

// Search: a magnifying glass.
const CImageResource Search(IDI_SEARCH, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    // The handle is drawn first so that the rim covers its upper end.
    Line(dc, RGB(110, 70, 30), cx / 8, {cx * 58 / 100, cy * 58 / 100}, {cx * 88 / 100, cy * 88 / 100});
    CBrush glass(RGB(200, 230, 255));
    CPen rim(PS_SOLID, cx / 12, RGB(40, 80, 150));
    dc.SelectObject(&glass);
    dc.SelectObject(&rim);
    // Ellipse takes the right and bottom edges, not a width and height as FillSolidRect does: the
    // lens spans 10% to 64%.
    dc.Ellipse(cx * 10 / 100, cy * 10 / 100, cx * 64 / 100, cy * 64 / 100);
});

// List All: a sheet of rows.
const CImageResource ListAll(IDI_LIST_ALL, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) { Sheet(dc, cx, cy); });

// New Product: a sheet with a green plus.
const CImageResource NewProduct(IDI_NEW_PRODUCT, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Sheet(dc, cx, cy);
    // Both bars are centred on 74% across and 68% down, so they form an even plus.
    dc.FillSolidRect(cx * 56 / 100, cy * 62 / 100, cx * 36 / 100, cy * 12 / 100, RGB(40, 160, 60));
    dc.FillSolidRect(cx * 68 / 100, cy * 50 / 100, cx * 12 / 100, cy * 36 / 100, RGB(40, 160, 60));
});

// Edit: a sheet with a pencil across it.
const CImageResource Edit(IDI_EDIT, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Sheet(dc, cx, cy);
    Line(dc, RGB(230, 170, 30), cx / 8, {cx * 40 / 100, cy * 80 / 100}, {cx * 86 / 100, cy * 30 / 100});
    // The tip ends at (40%, 80%), where the body starts, and is drawn last to cover the body's
    // end.
    Line(dc, RGB(60, 60, 60), cx / 8, {cx * 34 / 100, cy * 86 / 100}, {cx * 40 / 100, cy * 80 / 100});
});

// Delete: a sheet struck out in red.
const CImageResource Delete(IDI_DELETE, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Sheet(dc, cx, cy);
    // Both strokes run between 22% and 80% and so cross at 51%.
    Line(dc, RGB(200, 30, 30), cx / 9, {cx * 22 / 100, cy * 22 / 100}, {cx * 80 / 100, cy * 80 / 100});
    Line(dc, RGB(200, 30, 30), cx / 9, {cx * 80 / 100, cy * 22 / 100}, {cx * 22 / 100, cy * 80 / 100});
});

// Print: a printer with a listed sheet coming out.
const CImageResource PrintList(IDI_PRINT_LIST, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    // Order matters: the printer's body covers the foot of this sheet, and the lower sheet is then
    // painted over the body.
    dc.FillSolidRect(cx * 26 / 100, cy * 6 / 100, cx * 48 / 100, cy * 34 / 100, RGB(255, 255, 255));
    for (int row = 0; row < 3; ++row)
        dc.FillSolidRect(cx * 32 / 100, cy * (12 + 8 * row) / 100, cx * 36 / 100, cy * 4 / 100, RGB(150, 150, 160));
    dc.FillSolidRect(cx * 8 / 100, cy * 38 / 100, cx * 84 / 100, cy * 34 / 100, RGB(90, 90, 100));
    dc.FillSolidRect(cx * 26 / 100, cy * 64 / 100, cx * 48 / 100, cy * 28 / 100, RGB(255, 255, 255));
});

// See More: columns, the last one dashed.
const CImageResource SeeMore(IDI_SEE_MORE, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(cx * 8 / 100, cy * 14 / 100, cx * 84 / 100, cy * 72 / 100, RGB(255, 255, 255));
    dc.FillSolidRect(cx * 8 / 100, cy * 14 / 100, cx * 84 / 100, cy * 14 / 100, RGB(40, 100, 190));
    // The dividers start at 36% and 64%, which makes three columns.
    for (int column = 1; column < 3; ++column)
        dc.FillSolidRect(cx * (8 + 28 * column) / 100, cy * 14 / 100, cx * 3 / 100, cy * 72 / 100, RGB(40, 100, 190));
    // The dashes lie from 70% to 84% across, inside the last column, and start at 34% to stay
    // below the heading band.
    for (int dash = 0; dash < 4; ++dash)
        dc.FillSolidRect(cx * 70 / 100, cy * (34 + 13 * dash) / 100, cx * 14 / 100, cy * 6 / 100, RGB(240, 170, 30));
});

}  // namespace
