/*
 * Builds two dialogs and a menu bar as static objects. CustomerListControls puts the customer list
 * together from a table of buttons, a list view and a column of radio filters, and its template
 * names the menu by number. LabelControls lays out the second dialog, one box per caption, in an
 * order taken from a table. Both functions run while the static templates are being initialised.
 */
#include "resources/customer_list.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr DWORD kIconButton = BS_OWNERDRAW | WS_TABSTOP;
constexpr int kSide = 226;  // the filters right of the list

// The buttons are owner-drawn, so the words stand in a separate label underneath.
struct CIconButton {
    int Id;
    const char* Caption;
    const char* Below;
    // Rows that leave this out get IDC_STATIC; Balance and Payment give ids of their own so that
    // their labels can be found.
    int BelowId = IDC_STATIC;
};
const CIconButton kButtons[] = {
    {IDC_CL_NEW, "New", "New"},         {IDC_CL_EDIT, "Edit", "Edit"},
    {IDC_CL_DELETE, "Delete", "Delete"}, {IDC_CL_BALANCE, "Balance", "Balance", IDC_CL_BALANCE_LABEL},
    {IDC_CL_BALANCE_LIST, "Bal. List", "Bal. List"}, {IDC_CL_PAYMENT, "Payment", "Payment", IDC_CL_PAYMENT_LABEL},
    {IDC_CL_PRINT, "Print", "Print"},    {IDOK, "Done", "Done"},
};

Controls CustomerListControls() {
    Controls c;
    int x = 8;
    // The eight buttons step by 42, from 8 to 302, and the last ends at 331 in a window 340 wide.
    // A label starts six units left of its button and is 41 wide against 29, so both share a
    // centre.
    for (const CIconButton& b : kButtons) {
        c.push_back(PushButton(b.Caption, b.Id, x, 4, 29, 25, kIconButton));
        c.push_back(CText(b.Below, b.BelowId, x - 6, 31, 41, 8));
        x += 42;
    }
    c.push_back(Control("", IDC_CL_LIST, CtlKind::ListView,
                        LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING |
                            WS_BORDER | WS_TABSTOP,
                        4, 44, 216, 206));
    // Down to Search the radio buttons form one group, in which pressing one clears the others;
    // WS_GROUP on the search box closes it. Mailing List opens a group of its own, so Windows does
    // not clear it along with them.
    c.push_back(AutoRadioButton("List All", IDC_CL_LIST_ALL, kSide, 46, 100, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("List by Price Level", IDC_CL_LEVELS, kSide, 60, 100, 10));
    // Level 0 is the captioned button above; these are levels 1 to 5, with ids 1153 to 1157,
    // placed every 18 units from 236 to 308.
    for (int n = 1; n < 6; ++n)
        c.push_back(AutoRadioButton("", IDC_CL_LEVELS + n, kSide + 10 + (n - 1) * 18, 73, 14, 10));
    c.push_back(AutoRadioButton("Search", IDC_CL_SEARCH_MODE, kSide, 92, 100, 10));
    c.push_back(EditText(IDC_CL_SEARCH, kSide, 104, 104, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP));
    c.push_back(AutoRadioButton("Mailing List", IDC_CL_MAILING_MODE, kSide, 124, 100, 10, WS_GROUP));
    c.push_back(EditText(IDC_CL_MAILING, kSide, 136, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP | WS_GROUP));
    c.push_back(LText("Count", IDC_CL_COUNT, kSide, 158, 104, 10, 0));
    // The count starts hidden. This changes the control added last, so nothing may be pushed
    // between the two lines.
    c.back().Style &= ~WS_VISIBLE;
    return c;
}

const CDialogResource CustomerList({IDD_CUSTOMER_LIST, 0, 0, 340, 254, "Customers",
                                    DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                    IDR_CUSTOMER_LIST_MENU, CustomerListControls()});

// Edit and Delete also exist as buttons with other ids, 1897 and 1898 against 33400 and 33401, so
// both numbers need handling. The text after the tab is display only: Ctrl+M needs key handling of
// its own.
const CMenuResource CustomerListMenu(IDR_CUSTOMER_LIST_MENU, {
    Popup("Tools", {
        MenuItem("Edit Customer", ID_CL_EDIT),
        MenuItem("Delete Customer", ID_CL_DELETE),
        MenuItem("Delete Marked Customers", ID_CL_DELETE_MARKED),
        MenuItem("Delete All Customers", ID_CL_DELETE_ALL),
        MenuSeparator(),
        MenuItem("Import Customers", ID_CL_IMPORT),
        MenuItem("Export Customers", ID_CL_EXPORT),
        MenuSeparator(),
        MenuItem("Define Fields", ID_CL_DEFINE_FIELDS),
    }),
    Popup("Payments", {
        MenuItem("Make A Payment", ID_CL_MAKE_PAYMENT),
        MenuItem("Customer Payments Report", ID_CL_PAYMENTS_REPORT),
        MenuItem("Customer Balance Report", ID_CL_BALANCE_REPORT),
        MenuItem("List Customers with a Balance", ID_CL_LIST_BALANCES),
        MenuItem("Sales with a Balance Report", ID_CL_SALES_BALANCE),
        MenuItem("List All Payments", ID_CL_ALL_PAYMENTS),
        MenuItem("Listed Customers Report", ID_CL_LISTED_REPORT),
        MenuSeparator(),
        MenuItem("Reset Customer Balance", ID_CL_RESET_BALANCE),
        MenuItem("Reset All Customers Balance", ID_CL_RESET_ALL),
    }),
    Popup("Dates", {
        MenuItem("Find This Date...", ID_CL_FIND_DATE),
        MenuItem("Find This Month...", ID_CL_FIND_MONTH),
        MenuItem("Find This Year...", ID_CL_FIND_YEAR),
        MenuItem("Find Date Range...", ID_CL_FIND_RANGE),
        MenuItem("Find Dates After This...", ID_CL_FIND_AFTER),
        MenuSeparator(),
        MenuItem("Mark This Customer\tCtrl+M", ID_CL_MARK),
        MenuItem("Mark All Listed Customers", ID_CL_MARK_LISTED),
        MenuItem("Unmark All Customers", ID_CL_UNMARK_ALL),
        MenuItem("List Marked Customers", ID_CL_LIST_MARKED),
    }),
});

// One column of boxes, captions 0, 1, 2, 3, 6, 4, 5, 7 ... 17 from the top; "Searchable" beside
// the four the customer search looks in.
constexpr int kCaptions = 18;
// Must hold each number from 0 to 17 once: a repeat would give two boxes the same id and leave a
// caption without one. Row 4 shows caption 6, in box 1122 + 6 = 1128.
constexpr int kLabelOrder[kCaptions] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr int kRow = 15;

Controls LabelControls() {
    Controls c;
    for (int row = 0; row < kCaptions; ++row) {
        const int caption = kLabelOrder[row];
        c.push_back(EditText(IDC_LB_FIRST + caption, 10, 8 + row * kRow, 120, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        // Tests the caption and not the row, so the word stays with its caption if the order
        // changes; here it lands on rows 0, 1, 4 and 5.
        if (caption == 0 || caption == 1 || caption == 6 || caption == 4)
            c.push_back(LText("Searchable", IDC_STATIC, 136, 10 + row * kRow, 50, 8));
    }
    // This gives 8 + 18 * 15 + 4 = 282, so the buttons end at 296 in a window 302 high.
    const int bottom = 8 + kCaptions * kRow + 4;
    c.push_back(DefPushButton("OK", IDOK, 40, bottom, 50, 14, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 100, bottom, 50, 14, WS_TABSTOP));
    return c;
}

const CDialogResource CustLabels({IDD_CUST_LABELS, 0, 0, 196, 8 + kCaptions * kRow + 24, "Edit Customer Labels",
                                  DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                  0, LabelControls()});

}  // namespace
