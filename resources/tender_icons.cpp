// The tender windows' pictures: card brands as coloured cards, and the small buttons' signs.
#include <string>

#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icon_paint.h"
#include "resources/icons.h"
#include "resources/tender_windows.h"

namespace {

// Paints the card body that every brand starts from and hands its rectangle to DrawIconText for
// the word. The bottom is taken as cy - cy / 5 so that both margins round alike: at a height of 32
// the card runs from 6 to 26, with 6 left above and below.
void Card(CDC& dc, int cx, int cy, COLORREF fill, const std::string& word, COLORREF ink) {
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, RGB(60, 60, 60));
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
    dc.RoundRect(2, cy / 5, cx - 2, cy - cy / 5, 8, 8);
    DrawIconText(dc, word, RECT{2, cy / 5, cx - 2, cy - cy / 5}, cy / 4, ink);
}

// Paints a filled rectangle with the same thin grey outline as Card. Windows leaves the right and
// bottom coordinates themselves out of the shape.
void Box(CDC& dc, int left, int top, int right, int bottom, COLORREF fill) {
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, RGB(60, 60, 60));
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
    dc.Rectangle(left, top, right, bottom);
}

const CImageResource Visa(IDI_CARD_VISA, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Card(dc, cx, cy, RGB(20, 50, 150), "VISA", RGB(255, 200, 0));
});
const CImageResource MasterCard(IDI_CARD_MC, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    // The empty word leaves the body bare for the two discs. The body has to come first, as its
    // fill would cover them.
    Card(dc, cx, cy, RGB(40, 40, 40), "", RGB(255, 255, 255));
    CBrush red(RGB(220, 30, 30)), yellow(RGB(250, 170, 20));
    dc.SelectObject(&red);
    dc.Ellipse(cx / 6, cy * 3 / 10, cx / 6 + cx * 2 / 5, cy * 7 / 10);
    dc.SelectObject(&yellow);
    // Mirrors the red disc about the middle. At a width of 32 red spans 5 to 17 and yellow 15 to
    // 27, so they overlap by 2 pixels, and yellow lies on top because it is drawn last.
    dc.Ellipse(cx - cx / 6 - cx * 2 / 5, cy * 3 / 10, cx - cx / 6, cy * 7 / 10);
});
const CImageResource Discover(IDI_CARD_DISCOVER, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Card(dc, cx, cy, RGB(245, 245, 245), "DISC", RGB(230, 110, 20));
});
const CImageResource Amex(IDI_CARD_AMEX, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Card(dc, cx, cy, RGB(40, 120, 200), "AMEX", RGB(255, 255, 255));
});
const CImageResource Spare(IDI_CARD_SPARE, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Card(dc, cx, cy, RGB(170, 170, 180), "CARD", RGB(30, 30, 30));
});
const CImageResource Debit(IDI_CARD_DEBIT, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Card(dc, cx, cy, RGB(30, 140, 70), "DEBIT", RGB(255, 255, 255));
});

// A parcel with its string.
const CImageResource Handling(IDI_HANDLING, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Box(dc, cx / 6, cy / 4, cx - cx / 6, cy - cy / 6, RGB(200, 150, 90));
    // Replaces the thin outline pen left selected by Box, so both strings come out 3 pixels wide;
    // they end at the parcel's edges.
    CPen string(PS_SOLID, 3, RGB(120, 70, 30));
    dc.SelectObject(&string);
    dc.MoveTo(cx / 2, cy / 4);
    dc.LineTo(cx / 2, cy - cy / 6);
    dc.MoveTo(cx / 6, cy * 7 / 12);
    dc.LineTo(cx - cx / 6, cy * 7 / 12);
});
// A bank note with an arrow back to the customer.
const CImageResource CashBack(IDI_CASHBACK, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Box(dc, cx / 8, cy / 4, cx - cx / 8, cy * 3 / 4, RGB(120, 200, 120));
    DrawIconText(dc, "<<", RECT{0, cy / 4, cx, cy * 3 / 4}, cy / 3, RGB(20, 80, 20));
});
// A calculator: a display over three rows of keys.
const CImageResource Calculator(IDI_CALCULATOR, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    // The body goes down first, because the display and the keys are painted over it.
    Box(dc, cx / 5, cy / 10, cx - cx / 5, cy - cy / 10, RGB(90, 90, 100));
    // The display has a height above zero only while cy / 5 is more than 4, that is from an icon
    // height of 25 up.
    Box(dc, cx / 5 + 4, cy / 10 + 4, cx - cx / 5 - 4, cy / 10 + cy / 5, RGB(200, 230, 200));
    // A third of the body's width after 4 pixels of padding on each side. At a width of 32 that is
    // (32 - 12 - 8) / 3 = 4; pixels lost in the division stay as extra space on the right.
    const int keyW = (cx - 2 * (cx / 5) - 8) / 3;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int left = cx / 5 + 4 + col * keyW, top = cy * 4 / 10 + row * (cy / 6);
            // Drawing one pixel in from each side leaves a 2-pixel gap between neighbouring keys.
            Box(dc, left + 1, top, left + keyW - 1, top + cy / 8, RGB(230, 230, 230));
        }
});
// A postage stamp.
const CImageResource FoodStamp(IDI_FOODSTAMP, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Box(dc, cx / 6, cy / 6, cx - cx / 6, cy - cy / 6, RGB(250, 240, 200));
    DrawIconText(dc, "FS", RECT{cx / 6, cy / 6, cx - cx / 6, cy - cy / 6}, cy / 3, RGB(30, 110, 40));
});

}  // namespace
