/*
 * Builds the templates of three windows for arranging buttons during static initialisation, each
 * from a function that computes its grid of controls in loops. Ids rise with the loop index, so
 * window code can turn an id into a slot by subtracting the first id of its range. Many buttons
 * are owner-drawn with an empty caption, and show nothing until their window paints them.
 */
#include "resources/arrange.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

CControlTemplate KitButton(const std::string& text, int id, int x, int y, int cx, int cy) {
    return Control(text, id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, x, y, cx, cy);
}

// Works on its own copy and clears one style bit, so the other styles stay as given.
CControlTemplate Hidden(CControlTemplate c) {
    c.Style &= ~WS_VISIBLE;
    return c;
}

// ---- Arrange Functions ----

std::vector<CControlTemplate> TouchButtonsControls() {
    std::vector<CControlTemplate> c;
    c.push_back(LText("Click to add to a empty slot", IDC_STATIC, 78, 2, 160, 8));
    c.push_back(Control("", IDC_TB_CATALOGUE, CtlKind::ListView,
                        LVS_ICON | LVS_SINGLESEL | LVS_AUTOARRANGE | WS_BORDER | WS_TABSTOP, 78, 11, 265, 152));
    c.push_back(GroupBox("Sales Screen", IDC_STATIC, 3, 3, 58, 160));
    // Slots 10 to 13 stand in a column at y = 22, 57, 92 and 127, inside the box drawn above.
    for (int k = 0; k < 4; ++k) c.push_back(KitButton("", IDC_TB_SLOT + 10 + k, 18, 22 + 35 * k, 29, 25));
    const char* boxes[] = {"Sales Screen - Click to remove buttons", "Employee Toolbar - Click to remove buttons",
                           "Managers Toolbar - Click to remove buttons"};
    const int rows[] = {176, 229, 282};
    // With the four slots of the column, the three rows use offsets 0-9, 14-23 and 24-33, so 34
    // consecutive ids are taken without overlap.
    const int firsts[] = {IDC_TB_SLOT, IDC_TB_SLOT + 14, IDC_TB_SLOT + 24};
    for (int r = 0; r < 3; ++r) {
        c.push_back(GroupBox(boxes[r], IDC_STATIC, 2, rows[r] - 10, 389, 46));
        for (int k = 0; k < 10; ++k) {
            const int x = 6 + 39 * k;
            c.push_back(KitButton("", firsts[r] + k, x, rows[r], 29, 25));
            // The ten labels run from F2 to F11.
            c.push_back(CText("F" + std::to_string(k + 2), IDC_STATIC, x, rows[r] + 27, 29, 8));
        }
    }
    c.push_back(Control("Done", IDOK, CtlKind::Button, BS_OWNERDRAW | BS_DEFPUSHBUTTON | WS_TABSTOP, 358, 136, 29, 25));
    return c;
}

const CDialogResource TouchButtons({IDD_TOUCH_BUTTONS, 0, 0, 393, 319, "Arrange Functions", kModal, "MS Sans Serif",
                                    8, 0, TouchButtonsControls()});

// ---- Favourites ----

std::vector<CControlTemplate> FavoritesControls() {
    std::vector<CControlTemplate> c;
    for (int k = 0; k < 8; ++k)
        c.push_back(Control("", IDC_FAV_SLOT + k, CtlKind::Button, BS_OWNERDRAW | BS_MULTILINE | WS_TABSTOP, 2 + 61 * k,
                            2, 59, 79));
    // WS_GROUP opens the radio group and Set 2 joins it by leaving the flag out, so choosing one
    // releases the other.
    c.push_back(Control("Set 1", IDC_FAV_SET1, CtlKind::Button, BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_GROUP, 492, 2, 43,
                        14));
    c.push_back(Control("Set 2", IDC_FAV_SET2, CtlKind::Button, BS_AUTORADIOBUTTON | BS_PUSHLIKE, 492, 18, 43, 14));
    // Carries IDCANCEL, so the Esc key does the same as this button.
    c.push_back(KitButton("", IDCANCEL, 496, 52, 35, 27));
    return c;
}

const CDialogResource Favorites({IDD_TOUCH_FAVORITES, 0, 0, 538, 83, "Favorites  ( shift click to change item )",
                                 kModal, "MS Shell Dlg", 8, 0, FavoritesControls()});

// ---- Arrange Product Buttons ----

std::vector<CControlTemplate> TouchSortControls() {
    std::vector<CControlTemplate> c;
    // The tabs start hidden, ten to a row, and form one radio group opened by the first. Tab 12
    // stands at x = 96, y = 14. There is room for 20: index 20 would land on top of index 10.
    for (int i = 0; i < kTouchSortDepartmentTabs; ++i)
        c.push_back(Hidden(Control("", IDC_TS_DEPARTMENT + i, CtlKind::Button,
                                   BS_AUTORADIOBUTTON | BS_PUSHLIKE | (i == 0 ? WS_GROUP : 0), 2 + (i % 10) * 47,
                                   i < 10 ? 1 : 14, 47, 12)));
    c.push_back(PushButton("Prev", IDC_TS_PREV, 2, 31, 26, 32, WS_TABSTOP));
    c.push_back(PushButton("Next", IDC_TS_NEXT, 2, 66, 26, 32, WS_TABSTOP));
    const int columns[] = {34, 87, 138, 189, 240};
    // Fills column by column, six buttons each: i = 13 is column 2, row 1, at x = 138, y = 74. The
    // number of entries in columns must cover i / 6.
    for (int i = 0; i < 30; ++i)
        c.push_back(KitButton("", IDC_TS_PANEL + i, columns[i / 6], 31 + (i % 6) * 43, 50, 42));
    // Surrounds the first column of buttons, which is why the second column stands slightly
    // further off than the others.
    c.push_back(GroupBox("", IDC_TS_FRAME, 32, 27, 54, 264));
    c.push_back(LText("Click on a Product to move ->", IDC_TS_PROMPT, 300, 40, 170, 18));
    c.push_back(GroupBox("Move Button", IDC_STATIC, 300, 64, 100, 64));
    c.push_back(KitButton("", IDC_TS_MOVING, 325, 78, 50, 43));
    c.push_back(PushButton("Cancel Move", IDC_TS_CANCEL_MOVE, 300, 136, 100, 16, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 420, 294, 50, 16, WS_TABSTOP));
    return c;
}

const CDialogResource TouchSort({IDD_TOUCH_SORT, 0, 0, 482, 318, "Arrange Product Buttons", kModal, "MS Sans Serif", 8,
                                 0, TouchSortControls()});

}  // namespace
