/*
 * Builds the templates of three add-on windows during static initialisation, each from a function
 * that returns its control list. The order of the push_back calls is also the order in which the
 * Tab key visits the controls. Control ids need to be unique within one window but not across
 * them, and some numbers are used in two windows here.
 */
#include "resources/add_ons.h"

#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr DWORD kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

Controls BuildEdit() {
    Controls c;
    c.push_back(LText("Filter", IDC_STATIC, 7, 9, 24, 8));
    c.push_back(EditText(IDC_AO_FILTER, 34, 7, 150, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(Control("", IDC_AO_PRODUCTS, CtlKind::ListView, kList, 7, 24, 200, 220));
    c.push_back(Control("", IDC_AO_ADD_ONS, CtlKind::ListView, kList, 214, 24, 200, 172));
    c.push_back(LText("Max Choices", IDC_STATIC, 214, 202, 44, 8));
    // The height of 160 includes the opened list; closed, the box is as high as its font needs.
    c.push_back(ComboBox(IDC_AO_MAX, 262, 200, 48, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(LText("Free Choices", IDC_STATIC, 316, 202, 46, 8));
    c.push_back(ComboBox(IDC_AO_FREE, 366, 200, 48, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(AutoCheckBox("Don't Ask", IDC_AO_DONT_ASK, 214, 218, 60, 10, WS_TABSTOP));
    c.push_back(AutoCheckBox("Price Roll Up", IDC_AO_ROLL_UP, 280, 218, 70, 10, WS_TABSTOP));
    c.push_back(PushButton("Load Selection", IDC_AO_LOAD, 7, 250, 64, 14, WS_TABSTOP));
    c.push_back(PushButton("Save Selection", IDC_AO_SAVE, 76, 250, 64, 14, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 310, 250, 50, 14, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 364, 250, 50, 14, WS_TABSTOP));
    return c;
}

Controls BuildGroups() {
    Controls c;
    // Has the same id as the product list of the window above, so a handler must know which of the
    // two windows it serves.
    c.push_back(Control("", IDC_AO_PRODUCTS, CtlKind::ListView, kList, 7, 7, 170, 150));
    // Starts disabled, so the window's code has to enable it before a set can be accepted.
    c.push_back(DefPushButton("OK", IDOK, 70, 162, 50, 14, WS_TABSTOP | WS_DISABLED));
    c.push_back(PushButton("Cancel", IDCANCEL, 127, 162, 50, 14, WS_TABSTOP));
    return c;
}

// Six buttons a row, 66 apart across and 42 down.
Controls BuildSelect() {
    Controls c;
    // The ids from 1791 to 1822 give 32 buttons, so the first and last id set the count. The last,
    // k = 31, falls in column 1 of row 5, at x = 68 and y = 212.
    for (int k = 0; k < IDC_AS_LAST - IDC_AS_FIRST + 1; ++k)
        c.push_back(PushButton("", IDC_AS_FIRST + k, 2 + 66 * (k % 6), 2 + 42 * (k / 6), 65, 41,
                               BS_OWNERDRAW | WS_TABSTOP));
    // The sixth row holds two buttons and ends at x = 133, which leaves room for this text and the
    // three buttons beside it. More ids in the range would run into them.
    c.push_back(LText("", IDC_AS_MAX_TEXT, 183, 240, 82, 8));
    c.push_back(PushButton("Clear All", IDC_AS_CLEAR_ALL, 275, 236, 33, 14, WS_TABSTOP));
    c.push_back(PushButton("Set All", IDC_AS_SET_ALL, 318, 236, 33, 14, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 361, 236, 33, 14, WS_TABSTOP));
    return c;
}

const CDialogResource AddModEdit({IDD_ADD_MOD_EDIT, 0, 0, 421, 271, "Add-ons", kFrame, "MS Sans Serif", 8, 0,
                                  BuildEdit()});
const CDialogResource AddOnGroups({IDD_ADD_ON_GROUPS, 0, 0, 184, 183, "Add-On Groups", kFrame, "MS Sans Serif", 8, 0,
                                   BuildGroups()});
const CDialogResource AddModSel({IDD_ADD_MOD_SEL, 0, 0, 398, 254, "Select Add-ons", kFrame, "MS Sans Serif", 8, 0,
                                 BuildSelect()});

}  // namespace
