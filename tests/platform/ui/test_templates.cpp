/*
 * Describes the dialogs, menus and icon of the tests in code, in the place of a resource script.
 * Each is a static object built at program start with its id, and the tests ask for it by that id
 * and never by the variable. Positions and sizes of controls are in dialog units, which depend on
 * the font named in the template. Changing a text, a style or the number of menu entries can break
 * tests that compare them.
 */
#include "test_templates.h"

#include "platform/dc.h"
#include "platform/resource.h"

#include <cmath>

// WS_GROUP splits the radio buttons: Cash and Card exclude each other, as do Small and Large, and
// the same style on the combo box ends the second group. The combo box height of 80 includes its
// dropped list. Drawn and Kit are both owner-drawn, but only Drawn is painted by the form itself.
static const CDialogResource Form({
    IDD_TEST_FORM, 0, 0, 220, 150, "Test Form", DS_CENTER | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
    {
        LText("&Name:", IDC_STATIC, 7, 9, 40, 8),
        EditText(IDC_NAME, 50, 7, 100, 14),
        AutoCheckBox("Taxable", IDC_TAXABLE, 50, 25, 60, 10),
        CheckBox("Manual", IDC_MANUAL, 115, 25, 60, 10),
        AutoRadioButton("Cash", IDC_CASH, 7, 40, 40, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Card", IDC_CARD, 50, 40, 40, 10),
        AutoRadioButton("Small", IDC_SMALL, 100, 40, 40, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Large", IDC_LARGE, 150, 40, 40, 10),
        ComboBox(IDC_KIND, 50, 55, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_GROUP),
        ListBox(IDC_ITEMS, 7, 72, 80, 40, LBS_NOTIFY | LBS_SORT | WS_VSCROLL),
        Control("", IDC_LIST, CtlKind::ListView, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                92, 72, 121, 36),
        LText("Total", IDC_TOTAL, 7, 114, 60, 12, SS_CENTERIMAGE),
        Control("Drawn", IDC_DRAWN, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 70, 110, 40, 16),
        Control("Kit", IDC_KIT, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 115, 110, 40, 16),
        PushButton("&Clear", IDC_CLEAR, 7, 129, 45, 14),
        DefPushButton("OK", IDOK, 117, 129, 45, 14),
        PushButton("Cancel", IDCANCEL, 167, 129, 45, 14),
    }});

static const CDialogResource MenuWindow({
    IDD_TEST_MENU_WINDOW, 0, 0, 160, 60, "Menu Window", DS_CENTER | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
    IDR_TEST_MENU,
    {
        LText("Body", IDC_TOTAL, 7, 7, 100, 8),
        DefPushButton("OK", IDOK, 55, 40, 45, 14),
    }});

// Uses the same menu as Menu Window, so the same command ids can come from either.
static const CDialogResource Child({
    IDD_TEST_CHILD, 0, 0, 120, 40, "Child", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, IDR_TEST_MENU,
    {
        DefPushButton("OK", IDOK, 37, 20, 45, 14),
    }});

// The two lists differ only in sort direction and position, so the same items can be compared in
// both orders.
static const CDialogResource Lists({
    IDD_TEST_LISTS, 0, 0, 240, 150, "Lists", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, 0,
    {
        Control("", IDC_ASCENDING, CtlKind::ListView, LVS_REPORT | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP, 7, 7, 110, 60),
        Control("", IDC_DESCENDING, CtlKind::ListView, LVS_REPORT | LVS_SORTDESCENDING | WS_BORDER | WS_TABSTOP, 123, 7, 110, 60),
        ScrollBar(IDC_SCROLL, 7, 72, 10, 50, SBS_VERT),
        Control("", IDC_BAR, CtlKind::Progress, PBS_SMOOTH, 25, 72, 100, 10),
        Control("", IDC_TABS, CtlKind::Tab, WS_TABSTOP, 25, 86, 100, 30),
        Control("", IDC_WHEN, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, 130, 72, 100, 14),
        DefPushButton("OK", IDOK, 188, 129, 45, 14),
    }});

// The thick frame and the maximize box let this window change its size, which the other templates
// here do not ask for.
static const CDialogResource Sizable({
    IDD_TEST_SIZABLE, 0, 0, 160, 80, "Sizable", DS_CENTER | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX,
    "MS Sans Serif", 8, 0,
    {
        DefPushButton("OK", IDOK, 55, 60, 45, 14),
    }});

// The ampersand marks the access key, and the text after the tab is the shortcut shown at the
// right. The separator counts as an entry: File has four, and three once Exit is deleted.
static const CMenuResource Menu(IDR_TEST_MENU, {
    Popup("&File", {
        MenuItem("&Open...\tCtrl+O", ID_FILE_OPEN),
        MenuItem("&Save", ID_FILE_SAVE),
        MenuSeparator(),
        MenuItem("E&xit", ID_FILE_EXIT),
    }),
    Popup("&View", {
        MenuItem("&Grid", ID_VIEW_GRID),
        MenuItem("&Zoom", ID_VIEW_ZOOM),
        MenuItem("Owner's", ID_OWNER_ONLY),
    }),
});

// The outer popup is only a holder; the window shows its first submenu. Delete is greyed from the
// start.
static const CMenuResource PopupMenu(IDR_TEST_POPUP, {
    Popup("", {
        MenuItem("Edit", ID_POPUP_EDIT),
        MenuItem("Delete", ID_POPUP_DELETE, MF_GRAYED),
    }),
});

static const CImageResource Star(IDI_TEST_STAR, 48, 48, [](CDC& dc, int cx, int cy) {
    CBrush yellow(RGB(250, 200, 0));
    CPen pen(PS_SOLID, 1, RGB(120, 80, 0));
    dc.SelectObject(&yellow);
    dc.SelectObject(&pen);
    POINT points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, as y grows downwards, and goes round in ten steps of 36 degrees.
        double a = -M_PI / 2 + i * M_PI / 5;
        // Even points lie on the outer circle and odd ones on the inner. At 48 pixels the radii
        // are 23.04 and 9.6, so the first tip is at (24, 0) after the fraction is cut off.
        double r = i % 2 ? cx * 0.2 : cx * 0.48;
        points[i] = {static_cast<int>(cx / 2 + r * std::cos(a)), static_cast<int>(cy / 2 + r * std::sin(a))};
    }
    // The polygon closes itself from the last point to the first.
    dc.Polygon(points, 10);
});
