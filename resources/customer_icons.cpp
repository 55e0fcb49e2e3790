// The pictures of the customer windows' buttons: a person for the customer, the person with a
// plus for a new one, a parcel for the shipping address and a pin on a map.
#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icons.h"

namespace {

// Head and shoulders.
void Person(CDC& dc, int cx, int cy) {
    CBrush body(RGB(40, 100, 190));
    CPen rim(PS_SOLID, 2, RGB(20, 55, 120));
    dc.SelectObject(&body);
    dc.SelectObject(&rim);
    dc.Ellipse(cx * 12 / 100, cy * 56 / 100, cx * 88 / 100, cy * 130 / 100);
    CBrush face(RGB(240, 200, 160));
    CPen faceRim(PS_SOLID, 2, RGB(150, 100, 60));
    dc.SelectObject(&face);
    dc.SelectObject(&faceRim);
    dc.Ellipse(cx * 30 / 100, cy * 6 / 100, cx * 70 / 100, cy * 50 / 100);
}

const CImageResource Customer(IDI_CUSTOMER, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) { Person(dc, cx, cy); });

// A new customer: the person with a green plus.
const CImageResource NewCustomer(IDI_NEW_CUSTOMER, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    Person(dc, cx, cy);
    dc.FillSolidRect(cx * 58 / 100, cy * 18 / 100, cx * 40 / 100, cy * 12 / 100, RGB(40, 160, 60));
    dc.FillSolidRect(cx * 72 / 100, cy * 4 / 100, cx * 12 / 100, cy * 40 / 100, RGB(40, 160, 60));
});

// Shipping: a brown parcel tied with tape.
const CImageResource Shipping(IDI_SHIPPING, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    CBrush box(RGB(200, 150, 90));
    CPen rim(PS_SOLID, 2, RGB(110, 75, 35));
    dc.SelectObject(&box);
    dc.SelectObject(&rim);
    dc.Rectangle(cx * 10 / 100, cy * 22 / 100, cx * 90 / 100, cy * 88 / 100);
    dc.FillSolidRect(cx * 45 / 100, cy * 23 / 100, cx * 10 / 100, cy * 64 / 100, RGB(240, 225, 190));
    dc.FillSolidRect(cx * 11 / 100, cy * 40 / 100, cx * 78 / 100, cy * 8 / 100, RGB(240, 225, 190));
});

// Map: a red pin on a folded green map.
const CImageResource Map(IDI_MAP, kIconSize, kIconSize, [](CDC& dc, int cx, int cy) {
    CBrush land(RGB(150, 210, 140));
    CPen rim(PS_SOLID, 2, RGB(60, 120, 60));
    dc.SelectObject(&land);
    dc.SelectObject(&rim);
    const POINT sheet[] = {{cx * 6 / 100, cy * 30 / 100},  {cx * 36 / 100, cy * 20 / 100}, {cx * 64 / 100, cy * 30 / 100},
                           {cx * 94 / 100, cy * 20 / 100}, {cx * 94 / 100, cy * 86 / 100}, {cx * 64 / 100, cy * 96 / 100},
                           {cx * 36 / 100, cy * 86 / 100}, {cx * 6 / 100, cy * 96 / 100}};
    dc.Polygon(sheet, 8);
    CBrush pin(RGB(210, 40, 40));
    CPen pinRim(PS_SOLID, 2, RGB(120, 20, 20));
    dc.SelectObject(&pin);
    dc.SelectObject(&pinRim);
    const POINT point[] = {{cx * 36 / 100, cy * 30 / 100}, {cx * 64 / 100, cy * 30 / 100}, {cx * 50 / 100, cy * 70 / 100}};
    dc.Polygon(point, 3);
    dc.Ellipse(cx * 32 / 100, cy * 4 / 100, cx * 68 / 100, cy * 40 / 100);
    CBrush hole(RGB(255, 255, 255));
    dc.SelectObject(&hole);
    dc.Ellipse(cx * 44 / 100, cy * 16 / 100, cx * 56 / 100, cy * 28 / 100);
});

}  // namespace
