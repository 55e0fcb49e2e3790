/*
 * Builds the template of the Discount Levels dialog: six rows of edits, a choice of three discount
 * modes, two notes and OK. Controls() makes the control list, and DiscountLevels takes it during
 * static initialisation. No control here has IDCANCEL, but WS_SYSMENU gives the caption a close
 * box.
 */
#include "resources/discount_levels.h"

#include <vector>

#include "platform/resource.h"

namespace {

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c;
    c.push_back(LText("Customer Level Discount", IDC_STATIC, 7, 7, 120, 8));
    c.push_back(CText("%", IDC_STATIC, 132, 7, 40, 8));
    c.push_back(GroupBox("Subtotal Level", IDC_STATIC, 184, 3, 84, 114));
    // Row n starts at 20 + 16n, so the last row starts at 100 and its edits end at 112, inside the
    // group box that ends at 117. Adding n to the first ID of each kind reaches the edits: row 5
    // has 1150, 1105 and 1121.
    for (int n = 0; n < 6; ++n) {
        const int y = 20 + 16 * n;
        c.push_back(EditText(IDC_DL_NAME1 + n, 7, y, 120, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        c.push_back(EditText(IDC_DL_PERCENT1 + n, 132, y, 40, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP));
        c.push_back(LText("%", IDC_STATIC, 175, y + 2, 6, 8));
        c.push_back(LText("at", IDC_STATIC, 190, y + 2, 10, 8));
        c.push_back(EditText(IDC_DL_SUBTOTAL1 + n, 202, y, 60, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP));
    }
    // WS_GROUP on the first radio button alone keeps the three in one group, so choosing one
    // clears the others.
    c.push_back(AutoRadioButton("No automatic discounts", IDC_DL_MODE_NONE, 278, 20, 140, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("Customer level determines discounts", IDC_DL_MODE_LEVEL, 278, 36, 140, 10));
    c.push_back(AutoRadioButton("Subtotal determines discount", IDC_DL_MODE_SUBTOTAL, 278, 52, 140, 10));
    c.push_back(LText("Each customer can be assigned a Discount Level in the Customers Information window, which will "
                      "apply a Discount% to the entire sale. The default is the first level. Optionally the Discount "
                      "Level can be determined by the sales subtotal.",
                      IDC_STATIC, 7, 124, 411, 26));
    c.push_back(LText("Note: each Discount% or Subtotal must be larger than the one above it.", IDC_STATIC, 7, 154, 300, 8));
    c.push_back(DefPushButton("OK", IDOK, 368, 168, 50, 14, WS_TABSTOP));
    return c;
}

const CDialogResource DiscountLevels({IDD_DISCOUNT_LEVELS, 0, 0, 425, 189, "Discount Levels",
                                      DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                      0, Controls()});

}  // namespace
