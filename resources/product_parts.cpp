// The parts, alternates and discounts windows of the product editor.
#include "resources/product_parts.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr DWORD kText = ES_AUTOHSCROLL | WS_TABSTOP;
// ES_RIGHT only aligns the text; it does not keep letters out, so whoever reads the box has to
// cope with them.
constexpr DWORD kNumber = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;
constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kRow = 16, kTop = 20;

// Lays out the parts window: eight rows on the left, the definition choices on the right. Row n
// uses each base id plus n. The part ids fill 2629 to 2636 and the descriptions start at 2637, so
// a ninth row would collide with the first description.
Controls Built() {
    Controls c;
    c.push_back(LText("Part#", IDC_STATIC, 10, 8, 60, 8));
    c.push_back(LText("Description", IDC_STATIC, 88, 8, 100, 8));
    c.push_back(LText("Qty", IDC_STATIC, 250, 8, 40, 8));
    for (int n = 0; n < 8; ++n) {
        const int y = kTop + n * kRow;
        c.push_back(EditText(IDC_BU_PART1 + n, 10, y, 74, 13, kText));
        c.push_back(LText("", IDC_BU_DESC1 + n, 88, y + 2, 156, 8, SS_NOPREFIX));
        c.push_back(EditText(IDC_BU_QTY1 + n, 250, y, 44, 13, kNumber));
    }
    const int x = 306;
    // WS_GROUP starts the radio pair; the second button leaves it out to stay in the same group,
    // so that choosing one clears the other.
    c.push_back(AutoRadioButton("Case Definition", IDC_BU_CASE, x, kTop, 170, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("Parts List or Bulk Definition", IDC_BU_PARTS_LIST, x, kTop + 13, 170, 10));
    // The order must match the ids 1511 to 1515, since text i is given to IDC_BU_CALC_PRICE + i:
    // "Parts have no price" is 1512.
    const char* boxes[5] = {"Calculate total price from parts", "Parts have no price",
                            "Parts have no price and are not printed on Receipt", "Parts are not printed in List",
                            "Parts Qty are not printed"};
    // WS_GROUP on the first check box ends the radio group begun above.
    for (int i = 0; i < 5; ++i)
        c.push_back(AutoCheckBox(boxes[i], IDC_BU_CALC_PRICE + i, x, kTop + 36 + i * 14, 190, 10,
                                 (i == 0 ? WS_GROUP : 0) | WS_TABSTOP));
    c.push_back(LText("Note: all parts are deducted from inventory when sold", IDC_STATIC, 10, kTop + 8 * kRow + 6,
                      260, 8));
    // With eight rows of 16 this is 20 + 128 + 22 = 170, so the buttons end at 186 in a window 194
    // high. More rows need a taller window.
    const int y = kTop + 8 * kRow + 22;
    c.push_back(PushButton("Add", IDC_BU_ADD, 10, y, 56, 16, WS_TABSTOP));
    c.push_back(PushButton("Clear", IDC_BU_CLEAR, 72, y, 56, 16, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 376, y, 56, 16, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 438, y, 56, 16, WS_TABSTOP));
    return c;
}

// Uses the same id numbers as the parts window for its rows and Add button, so a handler has to
// know which window it serves. SS_NOPREFIX makes an ampersand in a description show as typed
// instead of underlining the next letter.
Controls Alternates() {
    Controls c;
    c.push_back(LText("List of alternate products if out of stock.", IDC_STATIC, 10, 6, 240, 8));
    c.push_back(LText("Item#", IDC_STATIC, 10, 18, 60, 8));
    c.push_back(LText("Description", IDC_STATIC, 88, 18, 100, 8));
    for (int n = 0; n < 8; ++n) {
        const int y = kTop + 10 + n * kRow;
        c.push_back(EditText(IDC_PA_ITEM1 + n, 10, y, 74, 13, kText));
        c.push_back(LText("", IDC_PA_DESC1 + n, 88, y + 2, 170, 8, SS_NOPREFIX));
    }
    const int y = kTop + 10 + 8 * kRow + 8;
    c.push_back(PushButton("Add", IDC_PA_ADD, 10, y, 56, 16, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 140, y, 56, 16, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 202, y, 56, 16, WS_TABSTOP));
    return c;
}

Controls Discounts() {
    Controls c;
    c.push_back(LText("Sale%", IDC_PD_SALE_LABEL, 12, 12, 50, 8));
    c.push_back(EditText(IDC_PD_SALE, 66, 10, 44, 13, kNumber));
    c.push_back(PushButton("Control", IDC_PD_CONTROL, 120, 9, 56, 15, WS_TABSTOP));
    c.push_back(AutoCheckBox("Buy 1 Get 1 Free", IDC_PD_BUY1_GET1, 12, 32, 120, 10, WS_TABSTOP));
    c.push_back(GroupBox("Multiple Purchase Discount", IDC_STATIC, 7, 50, 170, 80));
    c.push_back(LText("Buy", IDC_STATIC, 40, 62, 40, 8));
    c.push_back(LText("Get Off %", IDC_STATIC, 100, 62, 50, 8));
    // Tier n is quantity 2308 + n and percent 2311 + n. A fourth quantity would get 2311, the
    // first percent box. The tiers stand at 74, 91 and 108, within the group box that ends at 130.
    for (int n = 0; n < 3; ++n) {
        const int y = 74 + n * 17;
        c.push_back(LText(std::to_string(n + 1), IDC_STATIC, 16, y + 2, 10, 8));
        c.push_back(EditText(IDC_PD_QTY1 + n, 40, y, 44, 13, kNumber));
        c.push_back(EditText(IDC_PD_PERCENT1 + n, 100, y, 44, 13, kNumber));
    }
    c.push_back(PushButton("Cancel", IDCANCEL, 60, 138, 56, 16, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 121, 138, 56, 16, WS_TABSTOP));
    return c;
}

// The 0 before the control list is the menu id, so the window has no menu. The size is fixed here
// and does not follow the layout in Built().
const CDialogResource BuiltWindow({IDD_BUILT, 0, 0, 504, 194, "", kStyle, "MS Sans Serif", 8, 0, Built()});
const CDialogResource AlternateWindow({IDD_PRODUCT_ALT, 0, 0, 268, 188, "Alternate Products", kStyle, "MS Sans Serif",
                                       8, 0, Alternates()});
const CDialogResource DiscountWindow({IDD_PRODUCT_DISCOUNT, 0, 0, 184, 162, "Discounts", kStyle, "MS Sans Serif", 8,
                                      0, Discounts()});

}  // namespace
