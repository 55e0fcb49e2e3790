// The pictures of the line windows' buttons: a sign on a coloured key, one colour per kind of
// work.
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icon_paint.h"
#include "resources/icons.h"
#include "resources/line_windows.h"

namespace {

// One picture: its resource number, the text drawn on it and the key's colour. Sign points at a
// string literal, so copies of the struct stay valid.
struct CSignIcon {
    UINT Id;
    const char* Sign;
    COLORREF Fill;
};

constexpr COLORREF kMoney = RGB(40, 140, 70);
constexpr COLORREF kChoice = RGB(40, 100, 190);
constexpr COLORREF kRemove = RGB(190, 50, 40);
constexpr COLORREF kInfo = RGB(110, 80, 170);

// In the order of the Item Functions buttons.
const CSignIcon kSigns[] = {
    {IDI_LINE_PRICE + 0, "$", kMoney},   {IDI_LINE_PRICE + 1, "%", kMoney},  {IDI_LINE_PRICE + 2, "M", kChoice},
    {IDI_LINE_PRICE + 3, "+", kChoice},  {IDI_LINE_PRICE + 4, "X", kRemove}, {IDI_LINE_PRICE + 5, "kg", kChoice},
    {IDI_LINE_PRICE + 6, "BO", kChoice}, {IDI_LINE_PRICE + 7, "Tx", kInfo},  {IDI_LINE_PRICE + 8, "i", kInfo},
    {IDI_LINE_PRICE + 9, "S/L", kChoice},
};

std::vector<CImageResource> MakeSignIcons() {
    std::vector<CImageResource> icons;
    icons.reserve(std::size(kSigns));
    for (const CSignIcon& sign : kSigns) {
        // The painter takes its own copy of the entry, so it does not depend on the loop variable
        // once the image resource holds it.
        icons.emplace_back(sign.Id, kIconSize, kIconSize, [sign](CDC& dc, int cx, int cy) {
            CBrush key(sign.Fill);
            // Halving each channel gives a darker rim of the same hue: kMoney (40, 140, 70)
            // becomes (20, 70, 35).
            CPen rim(PS_SOLID, 2, RGB(GetRValue(sign.Fill) / 2, GetGValue(sign.Fill) / 2, GetBValue(sign.Fill) / 2));
            dc.SelectObject(&key);
            dc.SelectObject(&rim);
            dc.RoundRect(2, 2, cx - 2, cy - 2, cx / 4, cy / 4);
            const int length = static_cast<int>(std::string(sign.Sign).size());
            // Longer signs get a smaller size so that they fit the key. With cy = 32, "$" gets 18,
            // "kg" gets 12 - 4 = 8 and "S/L" gets 12 - 6 = 6.
            DrawIconText(dc, sign.Sign, RECT{0, 0, cx, cy}, length < 2 ? cy * 58 / 100 : cy * 40 / 100 - length * 2,
                         RGB(255, 255, 255));
        });
    }
    return icons;
}
const std::vector<CImageResource> SignIcons = MakeSignIcons();

}  // namespace
