/*
 * Lays out the register screen as a dialog template. Controls() appends every control in turn to
 * one list, and the Touch object takes that list, the frame style and the register menu during
 * static initialization. Windows uses the order of a dialog's controls for tabbing and for radio
 * groups, so the sequence of push_back calls matters as much as the coordinates.
 */
#include "resources/touch.h"

#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/menus.h"

namespace {

constexpr DWORD kHidden = WS_VISIBLE;  // taken off the style of controls that start hidden

// Works on its own copy and clears one bit, so the rest of the style is kept for when the control
// is shown later.
CControlTemplate Hidden(CControlTemplate c) {
    c.Style &= ~kHidden;
    return c;
}

// With BS_OWNERDRAW Windows paints no face for these buttons; the drawing is left to the program.
CControlTemplate KitButton(const std::string& text, int id, int x, int y, int cx, int cy) {
    return Control(text, id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, x, y, cx, cy);
}

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c;
    c.push_back(Hidden(Control("", IDC_TOUCH_STRIP, CtlKind::Static, SS_GRAYRECT, 0, 0, 514, 27)));
    // Ten tabs to a row: tab 13 lands at x = 2 + 3 * 51 = 155, y = 14. Tab 0 alone gets WS_GROUP
    // here, so the tabs act as one radio group and pressing one releases the others.
    for (int i = 0; i < kTouchDepartmentTabs; ++i)
        c.push_back(Hidden(Control("", IDC_TOUCH_DEPARTMENT + i, CtlKind::Button,
                                   BS_AUTORADIOBUTTON | BS_PUSHLIKE | (i == 0 ? WS_GROUP : 0), 2 + (i % 10) * 51,
                                   i < 10 ? 1 : 14, 51, 12)));
    c.push_back(KitButton("Prev", IDC_TOUCH_PREV, 0, 31, 26, 32));
    c.push_back(KitButton("Next", IDC_TOUCH_NEXT, 26, 31, 26, 32));
    // Positions 11 to 14 stand in the left column: k = 2 gives caption 13, id 1229 and y = 158.
    // The last two start hidden.
    for (int k = 0; k < 4; ++k) {
        CControlTemplate b = KitButton(std::to_string(11 + k), IDC_TOUCH_FUNCTION + 10 + k, 0, 68 + 45 * k, 50, 41);
        c.push_back(k < 2 ? b : Hidden(b));
    }
    c.push_back(KitButton("Finish Sale", IDC_TOUCH_FINISH, 0, 248, 50, 41));
    const int columns[] = {54, 107, 158, 209, 260};
    // Filled down each column: button 13 takes columns[2] = 158 and y = 31 + 43 = 74. Five columns
    // of six hold exactly 30 buttons; a larger count would read past the array.
    for (int i = 0; i < kTouchPanelButtons; ++i)
        c.push_back(KitButton("", IDC_TOUCH_PANEL + i, columns[i / 6], 31 + (i % 6) * 43, 50, 43));
    c.push_back(GroupBox("", IDC_TOUCH_CATEGORY_FRAME, 52, 27, 54, 264));
    c.push_back(KitButton("Edit", IDC_TOUCH_EDIT, 312, 29, 49, 44));
    c.push_back(KitButton("Item Tools", IDC_TOUCH_ITEM_TOOLS, 362, 29, 49, 44));
    c.push_back(KitButton("Qty", IDC_TOUCH_QTY, 412, 29, 49, 44));
    c.push_back(KitButton("Up", IDC_TOUCH_UP, 462, 29, 26, 44));
    c.push_back(KitButton("Down", IDC_TOUCH_DOWN, 488, 29, 26, 44));
    c.push_back(LText("UPC or Item#", IDC_TOUCH_ENTRY_LABEL, 313, 74, 55, 12));
    // The second entry box is the tab stop after the first: Enter moves the focus there.
    c.push_back(EditText(IDC_TOUCH_ENTRY, 370, 74, 70, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(EditText(IDC_TOUCH_ENTRY2, 507, 306, 7, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(Control("", IDC_TOUCH_TOTAL, CtlKind::Static, SS_RIGHT | SS_CENTERIMAGE | SS_NOTIFY, 443, 73, 71, 14));
    // LVS_SORTASCENDING orders rows by item text, so a row's index can differ from the order of
    // insertion.
    c.push_back(Control("", IDC_TOUCH_SALE_LINES, CtlKind::ListView,
                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOSORTHEADER |
                            WS_BORDER | WS_TABSTOP,
                        312, 88, 203, 100));
    c.push_back(Control("", IDC_TOUCH_NAV_FRAME, CtlKind::Static, SS_ETCHEDFRAME, 312, 188, 203, 101));
    const struct { const char* text; int id; int x; } filters[] = {
        {"Open", IDC_TOUCH_NAV_OPEN, 315}, {"Cashier", IDC_TOUCH_NAV_CASHIER, 377}, {"Staff", IDC_TOUCH_NAV_STAFF, 439}};
    for (const auto& f : filters)
        c.push_back(Control(f.text, f.id, CtlKind::Button, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, f.x, 191, 59, 10));
    c.push_back(Control("", IDC_TOUCH_NAV_HIDE, CtlKind::Static, SS_BITMAP | SS_NOTIFY, 500, 191, 11, 10));
    c.push_back(Control("", IDC_TOUCH_NAV_LIST, CtlKind::ListView,
                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 314, 202, 199, 85));
    for (int k = 0; k < 10; ++k)
        c.push_back(KitButton(std::to_string(1 + k), IDC_TOUCH_FUNCTION + k, 51 * k, 294, 49, 40));
    c.push_back(Hidden(KitButton("", IDC_TOUCH_MAGNIFIED, 507, 328, 7, 6)));
    return c;
}

const CDialogResource Touch({IDD_TOUCH, 0, 0, 515, 334, "", WS_POPUP | WS_THICKFRAME | DS_CENTER, "MS Sans Serif",
                             8, IDR_REGISTER_MENU, Controls()});

}  // namespace
