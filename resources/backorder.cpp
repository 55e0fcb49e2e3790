/*
 * Lays out the "Backorders" window: headings, a grid of ten rows with a scroll bar, then a check
 * box, two text boxes and the buttons. Controls() works from the top down and measures the lower
 * part from the end of the grid. The dialog's height repeats the same sum, so a change to the row
 * count or pitch moves both together.
 */
#include "resources/backorder.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kTop = 8;
constexpr int kRowPitch = 13;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c = {
        RText("Order", IDC_BO_HEAD_ORDER, 5, kTop, 40, 9),
        RText("Inventory", IDC_BO_HEAD_STOCK, 47, kTop, 40, 9),
        RText("Shipped", IDC_BO_HEAD_SHIPPED, 89, kTop, 40, 9),
        RText("Backorders", IDC_BO_HEAD_BACKORDER, 131, kTop, 44, 9),
        RText("Ship", IDC_BO_HEAD_SHIP, 177, kTop, 40, 9),
        LText("Description", IDC_STATIC, 223, kTop, 150, 9),
    };
    const int first = kTop + 12;
    for (int r = 0; r < kBackorderRows; ++r) {
        const int y = first + r * kRowPitch;
        // A control's id is its column's base plus r, so row 9 of the order column is 1269. More
        // rows would need a check that the id ranges still don't meet.
        c.push_back(RText("", IDC_BO_ROW_ORDER + r, 5, y + 2, 40, 9));
        c.push_back(RText("", IDC_BO_ROW_STOCK + r, 47, y + 2, 40, 9));
        c.push_back(EditText(IDC_BO_ROW_SHIPPED + r, 89, y, 40, 12, ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY));
        c.push_back(EditText(IDC_BO_ROW_BACKORDER + r, 131, y, 44, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP));
        c.push_back(EditText(IDC_BO_ROW_SHIP + r, 177, y, 40, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP));
        c.push_back(LText("", IDC_BO_ROW_DESCRIPTION + r, 223, y + 2, 180, 9));
    }
    const int bottom = first + kBackorderRows * kRowPitch;
    // One unit less than ten pitches: the bar runs from 20 to 149, where the last edit box also
    // ends (20 + 117 + 12).
    c.push_back(ScrollBar(IDC_BO_SCROLL, 406, first, 9, kBackorderRows * kRowPitch - 1, SBS_VERT));
    c.push_back(AutoCheckBox("Auto calculate backorder quantities when opening this window.", IDC_BO_AUTO, 5,
                             bottom + 4, 260, 10, WS_TABSTOP));
    c.push_back(LText("Message", IDC_STATIC, 5, bottom + 18, 40, 9));
    // ES_WANTRETURN makes Enter start a new line here; without it the key would press the default
    // OK button.
    c.push_back(EditText(IDC_BO_MESSAGE, 5, bottom + 28, 196, 36,
                         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP));
    c.push_back(LText("Notes", IDC_STATIC, 209, bottom + 18, 40, 9));
    c.push_back(EditText(IDC_BO_NOTES, 209, bottom + 28, 206, 36,
                         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 309, bottom + 70, 50, 15, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 365, bottom + 70, 50, 15, WS_TABSTOP));
    return c;
}

// The height comes to 8 + 12 + 130 + 92 = 242, which leaves 7 units below the buttons, whose lower
// edge is at 235.
const CDialogResource Backorder({IDD_BACKORDER, 0, 0, 420, kTop + 12 + kBackorderRows * kRowPitch + 92,
                                 "Backorders", kModal, "MS Sans Serif", 8, 0, Controls()});

}  // namespace
