/*
 * Builds the dialog templates and the one menu of the multi-store windows as constants set up
 * before main runs. Nothing here refers to the resource objects by name; a window and its controls
 * are reached through the numbers in the header. Most templates are plain lists, but the settings
 * window is too repetitive for that, so SettingsMultiControls puts it together in three parts,
 * with IntervalRow making the lines that look alike. The order of the controls in a template is
 * also their tab order.
 */
#include "resources/store_select.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LVS_SHOWSELALWAYS keeps the selected store visible after the focus moves to a button, which
// matters because the buttons beside or below the list are pressed after a store is picked.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// There is no IDOK button: apart from the list, the window offers the All and Group buttons and
// Cancel. The buttons step by 48 units, 44 wide with a gap of 4, and Cancel ends at 313, flush
// with the list.
const CDialogResource StoreSelect(CDialogTemplate{
    IDD_STORE_SELECT, 0, 0, 320, 240, "Store Select", kModal, "MS Sans Serif", 8, 0,
    {
        Control("", IDC_SS_LIST, CtlKind::ListView, kList, 7, 7, 306, 200),
        PushButton("All", IDC_SS_ALL, 7, 216, 44, 16),
        PushButton("Group 1", IDC_SS_GROUP1, 55, 216, 44, 16),
        PushButton("Group 2", IDC_SS_GROUP2, 103, 216, 44, 16),
        PushButton("Group 3", IDC_SS_GROUP3, 151, 216, 44, 16),
        PushButton("Group 4", IDC_SS_GROUP4, 199, 216, 44, 16),
        PushButton("Cancel", IDCANCEL, 269, 216, 44, 16),
    }});

// ES_NUMBER keeps typed input to digits but sets no upper bound, so the 0-255 in the label is a
// hint to the user and not a limit the box applies.
const CDialogResource GetStoreName(CDialogTemplate{
    IDD_GET_STORE_NAME, 0, 0, 186, 76, "Enter Store Name and Number", kModal, "MS Sans Serif", 8, 0,
    {
        LText("Store Number (0-255)", IDC_STATIC, 7, 10, 80, 8),
        EditText(IDC_GSN_NUMBER, 90, 8, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
        LText("Store Name", IDC_STATIC, 7, 30, 80, 8),
        EditText(IDC_GSN_NAME, 90, 28, 89, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DefPushButton("OK", IDOK, 75, 52, 50, 16),
        PushButton("Cancel", IDCANCEL, 129, 52, 50, 16),
    }});

// The three Get commands have numbers of their own, different from those of the window's Get Data
// buttons, so a handler has to be tied to both. Look For New Stores has no matching button.
const CMenuResource StoreReportsMenu(IDR_STORE_REPORTS_MENU, {
    Popup("Tools", {
        MenuItem("Get Today's Sales", ID_STR_GET_SALES),
        MenuItem("Get Detailed Sales", ID_STR_GET_DETAILED),
        MenuItem("Get Inventory Data", ID_STR_GET_INVENTORY),
        MenuSeparator(),
        MenuItem("Look For New Stores", ID_STR_NEW_STORES),
    }),
});

// The last number before the controls attaches the menu; the other templates pass 0 there for
// none. Three buttons share the caption "Get Data" and differ only by ID and place: each sits 18
// units below the report button it belongs to, and the pairs repeat every 42 units (7, 49, 91).
const CDialogResource StoreReports(CDialogTemplate{
    IDD_STORE_REPORTS, 0, 0, 245, 254, "Store Reports", kModal, "MS Sans Serif", 8, IDR_STORE_REPORTS_MENU,
    {
        Control("", IDC_STR_LIST, CtlKind::ListView, kList | LVS_NOSORTHEADER, 7, 7, 160, 240),
        PushButton("Today's Sales", IDC_STR_SALES, 172, 7, 66, 16),
        PushButton("Get Data", IDC_STR_GET_SALES, 172, 25, 66, 14),
        PushButton("Sales Summary", IDC_STR_SUMMARY, 172, 49, 66, 16),
        PushButton("Get Data", IDC_STR_GET_DETAILED, 172, 67, 66, 14),
        PushButton("Inventory", IDC_STR_INVENTORY, 172, 91, 66, 16),
        PushButton("Get Data", IDC_STR_GET_INVENTORY, 172, 109, 66, 14),
        PushButton("Stores", IDC_STR_STORES, 172, 139, 66, 16),
        DefPushButton("Done", IDOK, 172, 231, 66, 16),
    }});

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
// Owner-drawn buttons are painted by the window's own drawing code, so the captions given to them
// below don't appear by themselves.
constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;
// DTS_UPDOWN puts a spin control in the picker instead of a drop-down calendar, which is of no use
// for a time of day.
constexpr DWORD kTime = DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP;
constexpr DWORD kPreset = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Makes one "every N min." line: check box, number box and preset list. The small offsets from y
// line up the text of controls of different heights; for y = 136 the labels sit at 137, the edit
// at 135 and the list at 134. The list's height of 70 includes its dropped-down part, so it
// doesn't push the next line away.
std::vector<CControlTemplate> IntervalRow(const char* text, int check, int every, int preset, int y) {
    return {
        AutoCheckBox(text, check, 14, y, 104, 10),
        LText("every", IDC_STATIC, 120, y + 1, 20, 8),
        EditText(every, 141, y - 1, 28, 12, kEdit | ES_NUMBER),
        LText("min.", IDC_STATIC, 171, y + 1, 16, 8),
        ComboBox(preset, 189, y - 2, 61, 70, kPreset),
    };
}

// Returns the controls in the order server settings, store settings, mail settings, closing
// buttons. Appending a part elsewhere would change the tab order even though the picture stayed
// the same.
std::vector<CControlTemplate> SettingsMultiControls() {
    std::vector<CControlTemplate> c = {
        GroupBox("Webserver Settings", IDC_STATIC, 7, 4, 250, 98),
        LText("Website", IDC_STATIC, 14, 18, 62, 8),
        EditText(IDC_SM_SERVER, 80, 16, 170, 12, kEdit),
        LText("Server Username", IDC_STATIC, 14, 32, 62, 8),
        EditText(IDC_SM_USER, 80, 30, 170, 12, kEdit),
        LText("Server Password", IDC_STATIC, 14, 46, 62, 8),
        EditText(IDC_SM_PASSWORD, 80, 44, 170, 12, kEdit | ES_PASSWORD),
        LText("Base Directory", IDC_STATIC, 14, 60, 62, 8),
        EditText(IDC_SM_BASE, 80, 58, 170, 12, kEdit),
        LText("Port", IDC_STATIC, 14, 74, 62, 8),
        EditText(IDC_SM_PORT, 80, 72, 40, 12, kEdit | ES_NUMBER),
        AutoCheckBox("Passive Mode", IDC_SM_PASSIVE, 14, 87, 80, 10),
        GroupBox("Store Settings", IDC_STATIC, 7, 106, 250, 142),
        LText("Store Number", IDC_STATIC, 14, 120, 50, 8),
        EditText(IDC_SM_STORE, 66, 118, 26, 12, kEdit | ES_NUMBER),
        LText("Name", IDC_STATIC, 100, 120, 22, 8),
        EditText(IDC_SM_NAME, 124, 118, 126, 12, kEdit),
    };
    // The lines are 16 units apart, from 136 to 168, and fill the gap between the store's name at
    // 118 and the execute times at 184. The elements of a braced list are const, so the controls
    // are copied into c, not moved.
    for (auto&& row : {IntervalRow("Get Product Updates", IDC_SM_UPDATES, IDC_SM_UPDATES_EVERY, IDC_SM_UPDATES_PRESET, 136),
                       IntervalRow("Send Inventory Report", IDC_SM_INVENTORY, IDC_SM_INVENTORY_EVERY,
                                   IDC_SM_INVENTORY_PRESET, 152),
                       IntervalRow("Send Today's Sales Report", IDC_SM_SALES, IDC_SM_SALES_EVERY, IDC_SM_SALES_PRESET,
                                   168)})
        c.insert(c.end(), row.begin(), row.end());
    // The day boxes are numbered from Sunday, so the two boxes captioned "T" are told apart by ID
    // alone: +2 is Tuesday (1514) and +4 is Thursday (1516). The five report boxes have no caption
    // here and need one at run time. Send Settings and Reset Stores start disabled and stay so
    // until code enables them.
    const std::vector<CControlTemplate> rest = {
        LText("Execute Time From", IDC_STATIC, 14, 186, 66, 8),
        Control("", IDC_SM_FROM, CtlKind::DateTime, kTime, 82, 184, 44, 12),
        LText("To", IDC_STATIC, 132, 186, 12, 8),
        Control("", IDC_SM_TO, CtlKind::DateTime, kTime, 146, 184, 44, 12),
        AutoCheckBox("Send Sales Summary Report", IDC_SM_SUMMARY, 14, 201, 110, 10),
        LText("at", IDC_STATIC, 132, 202, 10, 8),
        Control("", IDC_SM_SUMMARY_AT, CtlKind::DateTime, kTime, 146, 200, 44, 12),
        AutoCheckBox("Auto Email Reports at", IDC_SM_EMAIL_REPORTS, 14, 217, 96, 10),
        Control("", IDC_SM_EMAIL_AT, CtlKind::DateTime, kTime, 112, 216, 44, 12),
        AutoCheckBox("Auto every Hour", IDC_SM_HOURLY, 164, 217, 86, 10),
        AutoCheckBox("Execute Only on Days  Sun", IDC_SM_SUNDAY, 14, 233, 106, 10),
        AutoCheckBox("M", IDC_SM_SUNDAY + 1, 122, 233, 20, 10),
        AutoCheckBox("T", IDC_SM_SUNDAY + 2, 143, 233, 20, 10),
        AutoCheckBox("W", IDC_SM_SUNDAY + 3, 164, 233, 20, 10),
        AutoCheckBox("T", IDC_SM_SUNDAY + 4, 185, 233, 20, 10),
        AutoCheckBox("F", IDC_SM_SUNDAY + 5, 206, 233, 20, 10),
        AutoCheckBox("S", IDC_SM_SUNDAY + 6, 227, 233, 22, 10),
        GroupBox("Automatic Email Reports", IDC_STATIC, 264, 4, 166, 244),
        LText("Email:", IDC_STATIC, 271, 18, 24, 8),
        EditText(IDC_SM_ADDRESS, 297, 16, 126, 12, kEdit),
        GroupBox("Reports", IDC_STATIC, 271, 34, 152, 86),
        AutoCheckBox("", IDC_SM_REPORT1, 278, 47, 140, 10),
        AutoCheckBox("", IDC_SM_REPORT1 + 1, 278, 61, 140, 10),
        AutoCheckBox("", IDC_SM_REPORT1 + 2, 278, 75, 140, 10),
        AutoCheckBox("", IDC_SM_REPORT1 + 3, 278, 89, 140, 10),
        AutoCheckBox("", IDC_SM_REPORT1 + 4, 278, 103, 140, 10),
        AutoCheckBox("Send as Attachment", IDC_SM_ATTACH, 271, 126, 140, 10),
        PushButton("Email", IDC_SM_EMAIL, 271, 142, 50, 14),
        LText("Note: email must be configured", IDC_STATIC, 271, 162, 152, 8),
        PushButton("Send Settings", IDC_SM_SEND_SETTINGS, 7, 256, 60, 20, WS_DISABLED),
        PushButton("Reset Stores", IDC_SM_RESET_STORES, 71, 256, 60, 20, WS_DISABLED),
        PushButton("Register", IDC_SM_REGISTER, 264, 256, 50, 20),
        Control("Cancel", IDCANCEL, CtlKind::Button, kPictureButton, 318, 254, 54, 24),
        Control("OK", IDOK, CtlKind::Button, kPictureButton | BS_DEFPUSHBUTTON, 376, 254, 54, 24),
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

// The right-hand group and the OK button both end at 430, which leaves the 7-unit margin of the
// 437-unit width; widening either means widening the window too.
const CDialogResource SettingsMulti(CDialogTemplate{
    IDD_SETTINGS_MULTI, 0, 0, 437, 284, "Remote Report Settings", kModal, "MS Sans Serif", 8, 0,
    SettingsMultiControls()});

}  // namespace
