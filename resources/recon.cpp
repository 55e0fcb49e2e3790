/*
 * Describes two dialogs: the cash count with its tender grid, and the list of past z-outs. The
 * count window is assembled in code: CountControls() lays out the denomination rows and block
 * totals, and Controls() appends the list, the grid, the options and the buttons to that vector.
 * Rows are placed by RowTop() and numbered by adding the row index to a base id, so names,
 * positions and ids must keep one order. The order of appending is also the Tab order. Controls()
 * runs once, during static initialization, when the Recon constant is built.
 */
#include "resources/recon.h"

#include <vector>

#include "platform/resource.h"

namespace {

// Indexed by the same row number as the ids and RowTop(), so the six coins must come first and the
// seven notes after them. A name moved here without its row would label another row's count.
const char* const kDenominations[kReconRows] = {"Pennies", "Nickels", "Dimes", "Quarters", "Halves",
                                               "Silver Dollars", "Ones", "Twos", "Fives", "Tens",
                                               "Twenties", "Fifties", "Hundreds"};

constexpr int kRowHeight = 14;
constexpr int kCountTop = 8;
// The coin block ends in a total row, which the extra 16 units make room for: 8 + 6 * 14 + 16 =
// 108, while the coin total starts at 92 and its row ends at 106.
constexpr int kNotesTop = kCountTop + kReconCoinRows * kRowHeight + 16;
constexpr DWORD kShown = ES_READONLY | ES_RIGHT;
constexpr DWORD kTyped = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;

// A figure the window works out: shown, never typed into, and passed over by Tab.
CControlTemplate Figure(int id, int x, int y, int cx) {
    CControlTemplate edit = EditText(id, x, y, cx, 12, kShown);
    // kShown carries no tab stop itself; this removes one that EditText may add, so that Tab goes
    // from one typed field to the next.
    edit.Style &= ~WS_TABSTOP;
    return edit;
}

// Takes a zero-based row and gives its top in dialog units. Row 5, the last coin, is at 8 + 5 * 14
// = 78; row 6, the first note, starts over from kNotesTop at 108; row 12 is at 192.
int RowTop(int row) {
    return row < kReconCoinRows ? kCountTop + row * kRowHeight : kNotesTop + (row - kReconCoinRows) * kRowHeight;
}

// The counted side: per row a name, the typed count and its amount, then the total of the block.
std::vector<CControlTemplate> CountControls() {
    std::vector<CControlTemplate> controls;
    // The amount ids run straight into the count ids: row 12 has amount 1190 + 12 = 1202 and the
    // first count is 1203. A fourteenth row would therefore give two controls the same id unless
    // the bases move too.
    for (int row = 0; row < kReconRows; ++row) {
        const int y = RowTop(row);
        // The label sits 2 units lower than the boxes so that its 9-unit text lines up with their
        // 12-unit height.
        controls.push_back(LText(kDenominations[row], IDC_RC_NAME1 + row, 7, y + 2, 58, 9));
        controls.push_back(EditText(IDC_RC_COUNT1 + row, 67, y, 30, 12, kTyped));
        controls.push_back(Figure(IDC_RC_AMOUNT1 + row, 101, y, 44));
    }
    // Each total goes one row below the last row of its block: coins at 78 + 14 = 92, notes at 192
    // + 14 = 206.
    const int coins = RowTop(kReconCoinRows - 1) + kRowHeight;
    const int notes = RowTop(kReconRows - 1) + kRowHeight;
    controls.push_back(RText("Total:", IDC_STATIC, 67, coins + 2, 30, 9));
    controls.push_back(Figure(IDC_RC_COINS, 101, coins, 44));
    controls.push_back(RText("Total:", IDC_STATIC, 67, notes + 2, 30, 9));
    controls.push_back(Figure(IDC_RC_NOTES, 101, notes, 44));
    return controls;
}

// The tender grid beside the count: a row label, the actual figure and the recorded one.
constexpr int kGridLeft = 153, kGridTop = 120, kActual = 205, kRecorded = 248, kCell = 41;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c = CountControls();
    c.push_back(Control("", IDC_RC_LIST, CtlKind::ListView,
                        LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP, kGridLeft, 8, 136, 100));
    // One entry per grid line, top to bottom. A recorded id of 0 means the line has no recorded
    // figure, as with the drawer start.
    const struct {
        const char* label;
        int actual;
        int recorded;
    } rows[] = {
        {"Cash", IDC_RC_CASH, IDC_RC_REC_CASH},          {"Credit Cards", IDC_RC_CARDS, IDC_RC_REC_CARDS},
        {"Checks", IDC_RC_CHECKS, IDC_RC_REC_CHECKS},    {"Food Stamps", IDC_RC_FOOD, IDC_RC_REC_FOOD},
        {"- Drawer Start", IDC_RC_START, 0},             {"Total", IDC_RC_ACTUAL, IDC_RC_REC_TOTAL},
    };
    c.push_back(CText("Actual", IDC_STATIC, kActual, kGridTop - 11, kCell, 9));
    c.push_back(CText("Recorded", IDC_RC_RECORDED_LABEL, kRecorded, kGridTop - 11, kCell, 9));
    // y moves down 14 units per line: the six tender lines take 120 to 190, Error follows at 204
    // and Deposit at 218.
    int y = kGridTop;
    for (const auto& row : rows) {
        c.push_back(LText(row.label, IDC_STATIC, kGridLeft, y + 2, 50, 9));
        // These four lines are entered by hand; Cash and Total stay read-only figures that Tab
        // passes over. A new line is read-only unless its id is added here.
        const bool typed = row.actual == IDC_RC_CARDS || row.actual == IDC_RC_CHECKS || row.actual == IDC_RC_FOOD ||
                           row.actual == IDC_RC_START;
        c.push_back(typed ? EditText(row.actual, kActual, y, kCell, 12, kTyped) : Figure(row.actual, kActual, y, kCell));
        if (row.recorded) c.push_back(Figure(row.recorded, kRecorded, y, kCell));
        y += kRowHeight;
    }
    c.push_back(LText("Error", IDC_RC_ERROR_LABEL, kGridLeft, y + 2, 50, 9));
    // Error sits in the recorded column, while Deposit below it sits in the actual column.
    c.push_back(Figure(IDC_RC_ERROR, kRecorded, y, kCell));
    y += kRowHeight;
    c.push_back(LText("Deposit", IDC_STATIC, kGridLeft, y + 2, 50, 9));
    c.push_back(Figure(IDC_RC_DEPOSIT, kActual, y, kCell));

    // The date picker and the last z-out text occupy the same strip near y 236, so they overlap if
    // both are visible; showing one means hiding the other.
    c.push_back(Control("DateTimePicker1", IDC_RC_DATE, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, 7, 236, 100, 13));
    c.push_back(LText("", IDC_RC_LAST_ZOUT, 7, 238, 282, 9));
    c.push_back(AutoCheckBox("Departments", IDC_RC_DEPARTMENTS, 7, 254, 70, 10, WS_TABSTOP));
    c.push_back(AutoCheckBox("Categories", IDC_RC_CATEGORIES, 80, 254, 70, 10, WS_TABSTOP));
    c.push_back(AutoCheckBox("Payment Details", IDC_RC_PAYMENT_DETAILS, 153, 254, 70, 10, WS_TABSTOP));
    c.push_back(AutoCheckBox("Tax Details", IDC_RC_TAX_DETAILS, 226, 254, 63, 10, WS_TABSTOP));
    // Both hidden: the tip option keeps its bit only, the drawer choice is not offered.
    c.push_back(AutoCheckBox("Tip Details", IDC_RC_TIP_DETAILS, 7, 268, 70, 10, WS_TABSTOP));
    c.push_back(PushButton("Drawer", IDC_RC_DRAWER, 80, 266, 40, 14, WS_TABSTOP));
    // Email, Save, Cancel and OK carry pictures beside their words.
    constexpr int kButtonTop = 284, kButtonHeight = 27;
    // Windows paints nothing for a BS_OWNERDRAW button: the dialog gets WM_DRAWITEM and must draw
    // face, text, picture and focus itself. It is also a button type of its own, so it can't be
    // combined with BS_DEFPUSHBUTTON, and OK is not marked as the default button.
    constexpr DWORD kPicture = BS_OWNERDRAW | WS_TABSTOP;
    c.push_back(Control("Email", IDC_RC_EMAIL, CtlKind::Button, kPicture, 7, kButtonTop, 50, kButtonHeight));
    c.push_back(PushButton("Cash Deposit", IDC_RC_CASH_DEPOSIT, 61, kButtonTop, 56, kButtonHeight, WS_TABSTOP));
    c.push_back(Control("Save", IDC_RC_SAVE, CtlKind::Button, kPicture, 121, kButtonTop, 50, kButtonHeight));
    c.push_back(Control("Cancel", IDCANCEL, CtlKind::Button, kPicture, 181, kButtonTop, 52, kButtonHeight));
    c.push_back(Control("OK", IDOK, CtlKind::Button, kPicture, 237, kButtonTop, 52, kButtonHeight));
    return c;
}

// The caption is empty because one template serves two titles, so the title has to be set at run
// time.
const CDialogResource Recon({IDD_RECON, 0, 0, 296, 318, "", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             "MS Sans Serif", 8, 0, Controls()});

// The list sorts descending by item text, not by number or date: "9" would come before "10".
// NOSORTHEADER keeps the column headers from acting as buttons. IDC_ZL_LIST has the same number as
// IDC_RC_LIST, which works because ids need to be unique only within one dialog.
const CDialogResource ZOutList({IDD_ZOUT_LIST, 0, 0, 371, 246, "Z-Out History",
                                DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                {
                                    Control("", IDC_ZL_LIST, CtlKind::ListView,
                                            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                                                LVS_SORTDESCENDING | WS_BORDER | WS_TABSTOP,
                                            7, 7, 357, 180),
                                    LText("Click on Z-Out for details", IDC_STATIC, 7, 191, 200, 9),
                                    LText("Start", IDC_STATIC, 7, 208, 22, 9),
                                    Control("", IDC_ZL_FROM, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP,
                                            30, 206, 80, 13),
                                    LText("End", IDC_STATIC, 122, 208, 18, 9),
                                    Control("", IDC_ZL_TO, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP,
                                            141, 206, 80, 13),
                                    LText("Note: The z-out Total shown was the total at the time of the z-out.", IDC_STATIC, 7,
                                          228, 280, 9),
                                    DefPushButton("OK", IDOK, 314, 222, 50, 17, WS_TABSTOP),
                                }});

}  // namespace
