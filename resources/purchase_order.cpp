/*
 * Builds the order finder, the order editor and the receiving window, with the Tools menus of the
 * last two. Editor and receiving window each lay out their own upper part and then call AddRows
 * for the line grid, scroll bar, totals and buttons, so a change there affects both. The cell of
 * row r in a column has the column's first id plus r, which lets code reach it by arithmetic. A
 * window and its menu are tied together by the IDR_ number that both carry.
 */
#include "resources/purchase_order.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// One unit more than kRowHeight, which leaves a thin gap between the rows.
constexpr int kRowPitch = 12;
constexpr int kRowHeight = 11;

// The columns of the fifteen rows, left to right; the B/O and Recvd boxes lie over the end of
// the description, which is narrowed when they show.
struct CRowColumn {
    // Id of the cell in row 0; row r adds r.
    int FirstId;
    const char* Heading;
    // IDC_STATIC where the heading never needs to be found again. B/O and Recvd have ids of their
    // own, so their headings can be shown or hidden along with the boxes.
    int HeadingId;
    int X, Cx;
    // The style in the editor; AddRows adjusts a copy of it for receiving.
    DWORD Style;
};
// The order here is the order of creation within a row, and therefore the Tab order. The table
// holds constants alone, so it is ready when the templates below call AddRows during static
// initialization.
const CRowColumn kColumns[] = {
    {IDC_PO_ROW_ITEM, "Item#", IDC_STATIC, 21, 58, ES_AUTOHSCROLL | WS_TABSTOP},
    {IDC_PO_ROW_ORDER, "Order", IDC_STATIC, 81, 32, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP},
    {IDC_PO_ROW_DESCRIPTION, "Description", IDC_STATIC, 115, 150, ES_AUTOHSCROLL | WS_TABSTOP},
    {IDC_PO_ROW_BO, "B / O", IDC_PO_BO_HEADING, 209, 27, ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY | WS_TABSTOP},
    {IDC_PO_ROW_RECVD, "Recvd", IDC_PO_RECVD_HEADING, 238, 27, ES_AUTOHSCROLL | ES_RIGHT | WS_DISABLED},
    {IDC_PO_ROW_COST, "Cost", IDC_STATIC, 267, 36, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP},
    {IDC_PO_ROW_DISCOUNT, "Disc. %", IDC_STATIC, 305, 30, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP},
    {IDC_PO_ROW_EXTEND, "Extend", IDC_STATIC, 337, 44, ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY},
};

// Headings at top, the rows below them, the scroll bar beside the rows and the four totals
// with the two buttons to their right, from x.
void AddRows(std::vector<CControlTemplate>& c, int top, int totalsX, bool receiving) {
    for (const CRowColumn& col : kColumns) {
        // The description heading is kept to 90 in both windows: it ends at 206, clear of the B/O
        // heading at 210. Using the column's full 150 would run under it.
        const int cx = col.FirstId == IDC_PO_ROW_DESCRIPTION ? 90 : col.Cx - 1;
        c.push_back(LText(col.Heading, col.HeadingId, col.X + 1, top, cx, 9));
    }
    const int first = top + 10;
    // The row count cannot grow without renumbering: description ids run from 1245 to 1259 and
    // order ids start at 1260, so a sixteenth description box would share an id with the first
    // order box.
    for (int r = 0; r < kPOWindowRows; ++r) {
        const int y = first + r * kRowPitch;
        c.push_back(RText("", IDC_PO_ROW_NUMBER + r, 3, y + 2, 16, 9));
        for (const CRowColumn& col : kColumns) {
            // A copy, so that the receiving changes do not reach the shared table or the next row.
            DWORD style = col.Style;
            // When receiving, the description can be read but not typed over, while B/O loses its
            // read-only flag and accepts input. Recvd stays disabled in both windows.
            if (receiving && col.FirstId == IDC_PO_ROW_DESCRIPTION) style |= ES_READONLY;
            if (receiving && col.FirstId == IDC_PO_ROW_BO) style &= ~static_cast<DWORD>(ES_READONLY);
            int cx = col.Cx;
            // 115 + 93 = 208, one unit short of the B/O box at 209, so the boxes no longer
            // overlap.
            if (receiving && col.FirstId == IDC_PO_ROW_DESCRIPTION) cx = 93;
            c.push_back(EditText(col.FirstId + r, col.X, y, cx, kRowHeight, style));
        }
    }
    // The height is 15 * 12 - 1 = 179, which runs from the top of the first row to the bottom of
    // the last: 14 * 12 + 11.
    c.push_back(ScrollBar(IDC_PO_SCROLL, 383, first, 9, kPOWindowRows * kRowPitch - 1, SBS_VERT));

    const struct {
        const char* Label;
        int Id;
        // Added to the alignment and scrolling styles that the four boxes share. Subtotal and
        // Total are read-only and are no Tab stops.
        DWORD Style;
    } totals[] = {
        {"Subtotal", IDC_PO_SUBTOTAL, ES_READONLY},
        {"Discount", IDC_PO_DISCOUNT, WS_TABSTOP},
        {"Shipping", IDC_PO_SHIPPING, WS_TABSTOP},
        {"Total", IDC_PO_TOTAL, ES_READONLY},
    };
    int y = first;
    for (const auto& t : totals) {
        c.push_back(LText(t.Label, IDC_STATIC, totalsX, y + 2, 40, 9));
        c.push_back(EditText(t.Id, totalsX + 42, y, 60, 12, ES_AUTOHSCROLL | ES_RIGHT | t.Style));
        y += 16;
    }
    // The buttons are 16 high, so starting 17 above the end of the grid makes them finish level
    // with the last row and the scroll bar, at first + 179.
    const int buttons = first + kPOWindowRows * kRowPitch - 17;
    // Save is the default button with IDOK, so Enter in a single-line box of the grid saves rather
    // than moving on.
    c.push_back(DefPushButton("Save", IDOK, totalsX, buttons, 48, 16, WS_TABSTOP));
    // Ends at totalsX + 102, in line with the right edge of the totals boxes.
    c.push_back(PushButton("Cancel", IDCANCEL, totalsX + 54, buttons, 48, 16, WS_TABSTOP));
}

std::vector<CControlTemplate> EditControls() {
    std::vector<CControlTemplate> c = {
        LText("Supplier", IDC_PO_SUPPLIER_LABEL, 5, 6, 30, 9),
        ComboBox(IDC_PO_SUPPLIER, 37, 4, 110, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        LText("Category", IDC_PO_CATEGORY_LABEL, 153, 6, 34, 9),
        ComboBox(IDC_PO_CATEGORY, 189, 4, 110, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        EditText(IDC_PO_SEARCH_TEXT, 306, 4, 78, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        PushButton("Search", IDC_PO_SEARCH, 388, 3, 42, 15, WS_TABSTOP),
        Control("", IDC_PO_PRODUCT_LIST, CtlKind::ListView,
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 5, 22, 425, 120),
        GroupBox("Order Estimator", IDC_PO_ESTIMATOR, 436, 18, 120, 86),
        LText("From", IDC_STATIC, 442, 33, 24, 9),
        Control("", IDC_PO_FROM, CtlKind::DateTime, WS_TABSTOP, 468, 31, 82, 13),
        LText("To", IDC_STATIC, 442, 50, 24, 9),
        Control("", IDC_PO_TO, CtlKind::DateTime, WS_TABSTOP, 468, 48, 82, 13),
        LText("Days of Inventory", IDC_STATIC, 442, 67, 60, 9),
        EditText(IDC_PO_DAYS, 507, 65, 43, 13, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP),
        PushButton("Go", IDC_PO_GO, 507, 83, 43, 15, WS_TABSTOP),
        LText("Description", IDC_PO_DESCRIPTION_LABEL, 5, 150, 45, 9),
        EditText(IDC_PO_DESCRIPTION, 52, 148, 180, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("PO#", IDC_PO_NUMBER_LABEL, 240, 150, 26, 9),
        EditText(IDC_PO_NUMBER, 268, 148, 100, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("", IDC_PO_CREATED, 376, 150, 88, 9),
        LText("", IDC_PO_MODIFIED, 466, 150, 90, 9),
    };
    // With the headings at 168 the rows start at 178, and the last one ends at 357 in a window 362
    // high.
    AddRows(c, 168, 400, false);
    return c;
}

// Reuses the editor's ids for the description, number and dates, here with read-only boxes. The
// supplier, search and estimator controls do not exist in this window, so code shared with the
// editor must not count on them.
std::vector<CControlTemplate> ReceiveControls() {
    std::vector<CControlTemplate> c = {
        LText("Description", IDC_PO_DESCRIPTION_LABEL, 5, 7, 45, 9),
        EditText(IDC_PO_DESCRIPTION, 52, 5, 160, 13, ES_AUTOHSCROLL | ES_READONLY),
        LText("PO#", IDC_PO_NUMBER_LABEL, 220, 7, 26, 9),
        EditText(IDC_PO_NUMBER, 248, 5, 100, 13, ES_AUTOHSCROLL | ES_READONLY),
        LText("", IDC_PO_CREATED, 400, 5, 104, 9),
        LText("", IDC_PO_MODIFIED, 400, 15, 104, 9),
    };
    AddRows(c, 28, 400, true);
    return c;
}

// OK starts disabled and has to be enabled by code before it can be clicked. LVS_SORTDESCENDING
// places items by their text as they are inserted, so a row's index can differ from the order of
// insertion.
const CDialogResource Find({IDD_PO_FIND, 0, 0, 310, 190, "Find Purchase Order", kModal, "MS Sans Serif", 8, 0,
                            {
                                Control("", IDC_PO_ORDER_LIST, CtlKind::ListView,
                                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTDESCENDING |
                                            WS_BORDER | WS_TABSTOP,
                                        5, 5, 300, 158),
                                DefPushButton("OK", IDOK, 199, 169, 50, 15, WS_TABSTOP | WS_DISABLED),
                                PushButton("Cancel", IDCANCEL, 255, 169, 50, 15, WS_TABSTOP),
                            }});

const CDialogResource Edit({IDD_PO_EDIT, 0, 0, 562, 362, "Purchase Order", kModal, "MS Sans Serif", 8,
                            IDR_PO_EDIT_MENU, EditControls()});

const CDialogResource Receive({IDD_PO_RECEIVE, 0, 0, 508, 222, "Receive Purchase Order", kModal, "MS Sans Serif", 8,
                               IDR_PO_RECEIVE_MENU, ReceiveControls()});

const CMenuResource EditMenu(IDR_PO_EDIT_MENU, {
    Popup("Tools", {
        MenuItem("Clear Invoice# Line", ID_PO_CLEAR_LINE),
        MenuItem("Clear All Lines", ID_PO_CLEAR_ALL),
        MenuItem("Build From Re-Order Levels", ID_PO_BUILD_REORDER),
        MenuItem("New Product", ID_PO_NEW_PRODUCT),
        MenuSeparator(),
        MenuItem("Print", ID_PO_PRINT),
    }),
});

// Print has the same command id as in the editor's menu, so one id covers both windows.
const CMenuResource ReceiveMenu(IDR_PO_RECEIVE_MENU, {
    Popup("Tools", {
        MenuItem("Print", ID_PO_PRINT),
    }),
});

}  // namespace
