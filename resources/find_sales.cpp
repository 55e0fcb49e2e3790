/*
 * Lays out the Sales Control dialog and its menu bar. The left column holds the search fields on a
 * grid of evenly spaced rows, made in pairs by Label with Edit or Combo, then the date group, the
 * check boxes and the search buttons. The right side is the list of sales, with further buttons
 * under it. The dialog names IDR_FIND_SALES_MENU as its menu and FindSalesMenu is defined under
 * that same ID, so the two must change together.
 */
#include "resources/find_sales.h"

#include "platform/resource.h"

namespace {

// Row r has its top at kTop + r * kRow, so row 10 is at 177. The boxes end at 66 + 102 = 168, 8
// units short of the list at 176.
constexpr int kLabel = 7, kLabelWidth = 58, kBox = 66, kBoxWidth = 102, kRow = 17, kTop = 7;

// The extra 2 units bring the label's text level with the text inside the taller box beside it.
CControlTemplate Label(int id, const char* text, int row) { return LText(text, id, kLabel, kTop + 2 + row * kRow, kLabelWidth, 9); }
CControlTemplate Edit(int id, int row) { return EditText(id, kBox, kTop + row * kRow, kBoxWidth, 13, ES_AUTOHSCROLL | WS_TABSTOP); }
// The 120 is the height with the list dropped down, not that of the closed box; a small value
// would leave no room to show the entries. CBS_DROPDOWNLIST allows a choice from the list but no
// typing.
CControlTemplate Combo(int id, int row) { return ComboBox(id, kBox, kTop + row * kRow, kBoxWidth, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP); }

// The date group takes the place of row 11: it starts at 194 and ends at 256, just above the check
// boxes at 265. Those and the four buttons below are at fixed heights, while the margin and limit
// lines use rows 17 and 18, so another search row means moving all of these by hand. Search is the
// default button under its own ID, so Enter in a text box arrives as IDC_FS_SEARCH and not as
// IDOK. Done carries IDCANCEL, the same command that Esc and the close box send.
const CDialogResource FindSales({IDD_FIND_SALES, 0, 0, 620, 380, "Sales Control",
                                 DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, IDR_FIND_SALES_MENU,
                                 {
                                     Label(IDC_FS_ITEM_LABEL, "Item#", 0), Edit(IDC_FS_ITEM, 0),
                                     Label(IDC_FS_DESC_LABEL, "Desc", 1), Edit(IDC_FS_DESC, 1),
                                     Label(IDC_FS_ADDRESS_LABEL, "Address", 2), Edit(IDC_FS_ADDRESS, 2),
                                     Label(IDC_FS_RECORD_LABEL, "Record#", 3), Edit(IDC_FS_RECORD, 3),
                                     Label(IDC_FS_CASHIER_LABEL, "Cashier", 4), Combo(IDC_FS_CASHIER, 4),
                                     Label(IDC_FS_STAFF_LABEL, "Staff", 5), Combo(IDC_FS_STAFF, 5),
                                     Label(IDC_FS_PAYTYPE_LABEL, "Pay Type", 6), Combo(IDC_FS_PAYTYPE, 6),
                                     Label(IDC_FS_CATEGORY_LABEL, "Category", 7), Combo(IDC_FS_CATEGORY, 7),
                                     Label(IDC_FS_SUPPLIER_LABEL, "Supplier", 8), Combo(IDC_FS_SUPPLIER, 8),
                                     Label(IDC_FS_DEPT_LABEL, "Dept", 9), Combo(IDC_FS_DEPT, 9),
                                     LText("Type", IDC_STATIC, kLabel, kTop + 2 + 10 * kRow, kLabelWidth, 9),
                                     Combo(IDC_FS_TYPE, 10),
                                     GroupBox("Search Dates", IDC_STATIC, kLabel, kTop + 11 * kRow, 161, 62),
                                     AutoCheckBox("On", IDC_FS_DATES_ON, kLabel + 6, kTop + 11 * kRow + 11, 40, 10, WS_TABSTOP),
                                     LText("Start", IDC_STATIC, kLabel + 6, kTop + 11 * kRow + 27, 24, 9),
                                     Control("", IDC_FS_START, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, kBox,
                                             kTop + 11 * kRow + 25, kBoxWidth - 4, 13),
                                     LText("End", IDC_STATIC, kLabel + 6, kTop + 11 * kRow + 44, 24, 9),
                                     Control("", IDC_FS_END, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, kBox,
                                             kTop + 11 * kRow + 42, kBoxWidth - 4, 13),
                                     AutoCheckBox("Open Sales", IDC_FS_OPEN, kLabel, 265, 80, 10, WS_TABSTOP),
                                     AutoCheckBox("Closed", IDC_FS_CLOSED, kLabel + 84, 265, 70, 10, WS_TABSTOP),
                                     AutoCheckBox("Search last 2000", IDC_FS_LAST2000, kLabel, 279, 100, 10, WS_TABSTOP),
                                     LText("Low Margin Check %", IDC_FS_MARGIN_LABEL, kLabel, kTop + 2 + 17 * kRow, 90, 9),
                                     EditText(IDC_FS_MARGIN, kBox + 40, kTop + 17 * kRow, kBoxWidth - 40, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                     LText("Security On Limit", IDC_FS_LIMIT_LABEL, kLabel, kTop + 18 * kRow + 2, 150, 9),
                                     DefPushButton("Search", IDC_FS_SEARCH, kLabel, 335, 52, 16, WS_TABSTOP),
                                     PushButton("Clear Search", IDC_FS_CLEAR, kLabel + 56, 335, 56, 16, WS_TABSTOP),
                                     PushButton("Sales Total", IDC_FS_TOTAL, kLabel, 355, 52, 16, WS_TABSTOP),
                                     PushButton("Print", IDC_FS_PRINT, kLabel + 56, 355, 56, 16, WS_TABSTOP),
                                     Control("", IDC_FS_LIST, CtlKind::ListView,
                                             LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER |
                                                 WS_TABSTOP,
                                             176, 7, 437, 342),
                                     PushButton("View Sale", IDC_FS_VIEW, 176, 355, 60, 18, WS_TABSTOP),
                                     PushButton("Duplicate", IDC_FS_DUPLICATE, 242, 355, 60, 18, WS_TABSTOP),
                                     PushButton("Over Due", IDC_FS_OVERDUE, 308, 355, 60, 18, WS_TABSTOP),
                                     PushButton("Balance Due", IDC_FS_BALANCE, 374, 355, 60, 18, WS_TABSTOP),
                                     PushButton("Done", IDCANCEL, 553, 355, 60, 18, WS_TABSTOP),
                                 }});

// Menu items have their own command IDs even where a button has the same caption: the Duplicate
// button sends 1636 and Duplicate This Sale sends 5125, so each needs to be handled. The popups
// are found by position, File at 0 and Tools at 1, and with File removed Tools moves to 0.
const CMenuResource FindSalesMenu(IDR_FIND_SALES_MENU, {
    Popup("File", {
        MenuItem("Import Sales", ID_FS_IMPORT),
        MenuItem("Export Sales", ID_FS_EXPORT),
        MenuSeparator(),
        MenuItem("Delete All Sales", ID_FS_DELETE_ALL),
        MenuSeparator(),
        MenuItem("View Optimize Points", ID_FS_OPTIMIZE),
    }),
    Popup("Tools", {
        MenuItem("Print Sales in List", ID_FS_PRINT_LIST),
        MenuSeparator(),
        MenuItem("Duplicate This Sale", ID_FS_DUPLICATE),
        MenuItem("Void This Sale", ID_FS_VOID),
        MenuItem("Edit This Sale", ID_FS_EDIT),
        MenuItem("Refund Payments", ID_FS_REFUND),
        MenuItem("Print This Receipt", ID_FS_PRINT_RECEIPT),
        MenuItem("Recalculate This Sale", ID_FS_RECALCULATE),
    }),
});

}  // namespace
