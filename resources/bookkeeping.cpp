/*
 * Builds the templates of nine bookkeeping windows. The three lists are written out in place,
 * while the account details and the entry windows each have a function that gathers the controls
 * in a vector, adds the bottom buttons with Buttons() and wraps the result with Dialog(). Small
 * helpers fix the label and box columns, so a row is mostly given by its y. Several control ids
 * have the same number under different names, so an id has meaning only within its own window, and
 * a control moved to another window must be checked for a clash.
 */
#include "resources/bookkeeping.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LVS_NOSORTHEADER makes the column headings inert, so a click can't re-sort the rows; their order
// comes from LVS_SORTASCENDING, by item text.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOSORTHEADER |
                        WS_BORDER | WS_TABSTOP;
constexpr DWORD kAccountBox = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kAmountBox = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;
constexpr int kLabelX = 7;
constexpr int kBoxX = 62;

// The text sits 2 units below y to line up with the text of a 12-unit box placed at y. A real id
// is passed where the label must be told apart from the others, which IDC_STATIC can't do.
CControlTemplate Label(const char* text, int y, int id = IDC_STATIC) { return LText(text, id, kLabelX, y + 2, 52, 8); }
CControlTemplate Date(int y) { return Control("", IDC_ACC_DATE, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, kBoxX, y, 70, 12); }
// For a drop-down list the height of 120 covers the opened list, not just the closed box, so it
// may overlap the rows below it.
CControlTemplate Accounts(int id, int y, int cx) { return ComboBox(id, kBoxX, y, cx, 120, kAccountBox); }

CDialogTemplate Dialog(UINT id, int cx, int cy, const char* caption, std::vector<CControlTemplate> controls) {
    return {id, 0, 0, cx, cy, caption, kFrame, "MS Sans Serif", 8, 0, std::move(controls)};
}

// The window's two buttons at its bottom right.
void Buttons(std::vector<CControlTemplate>& c, int cx, int cy, const char* left, int leftId, const char* right,
             int rightId, bool leftDefault = true) {
    // Both buttons keep 7 units from the bottom, and the right one 7 from the right edge: for 213
    // by 113, y is 92 and x is 156, with the left button at 102. cx and cy must match those given
    // to Dialog(), or the pair drifts from the corner.
    const int y = cy - 21, x = cx - 7 - 50;
    c.push_back(leftDefault ? DefPushButton(left, leftId, x - 54, y, 50, 14) : PushButton(left, leftId, x - 54, y, 50, 14));
    c.push_back(leftDefault ? PushButton(right, rightId, x, y, 50, 14) : DefPushButton(right, rightId, x, y, 50, 14));
}

const CDialogResource AccountList(Dialog(IDD_AC_LIST, 276, 294, "List of Accounts",
    {
        Control("", IDC_ACC_LIST, CtlKind::ListView, kList, 7, 7, 262, 259),
        PushButton("Edit", IDC_ACC_EDIT, 7, 273, 50, 14, WS_DISABLED | WS_TABSTOP),
        PushButton("Open", IDC_ACC_OPEN, 61, 273, 50, 14, WS_DISABLED | WS_TABSTOP),
        PushButton("New", IDC_ACC_NEW, 115, 273, 50, 14, WS_TABSTOP),
        DefPushButton("Done", IDOK, 219, 273, 50, 14, WS_TABSTOP),
    }));

const CDialogResource BillList(Dialog(IDD_AC_BILL_LIST, 277, 278, "Bill List",
    {
        Control("", IDC_ACC_LIST, CtlKind::ListView, kList, 7, 7, 263, 243),
        PushButton("Payment", IDC_ACC_PAY, 7, 257, 50, 14, WS_DISABLED | WS_TABSTOP),
        PushButton("Print", IDC_ACC_PRINT, 61, 257, 50, 14, WS_TABSTOP),
        DefPushButton("Done", IDOK, 220, 257, 50, 14, WS_TABSTOP),
    }));

// IDC_ACC_DELETE is 1900, the number that means Open in the list of accounts, so a handler shared
// by the two windows would confuse them. Payment rather than Done is the default button, so Enter
// doesn't send IDOK.
const CDialogResource LedgerList(Dialog(IDD_LEDGER_LIST, 421, 298, "Ledger",
    {
        Control("", IDC_ACC_LIST, CtlKind::ListView, kList, 7, 7, 407, 244),
        LText("Start", IDC_ACC_START, 7, 257, 200, 8),
        LText("Balance", IDC_ACC_BALANCE, 214, 257, 200, 8),
        PushButton("Delete", IDC_ACC_DELETE, 7, 277, 50, 14, WS_DISABLED | WS_TABSTOP),
        PushButton("Edit", IDC_ACC_EDIT, 61, 277, 50, 14, WS_DISABLED | WS_TABSTOP),
        PushButton("Bill", IDC_ACC_BILL, 256, 277, 50, 14, WS_TABSTOP),
        DefPushButton("Payment", IDC_ACC_PAY, 310, 277, 50, 14, WS_TABSTOP),
        PushButton("Done", IDOK, 364, 277, 50, 14, WS_TABSTOP),
    }));

CDialogTemplate AccountNew() {
    constexpr int x = 72;  // "Starting Balance" needs the room
    // Label() and Accounts() are made for boxes at 62, too far left here, so the rows are spelled
    // out: labels end at 69 and boxes start at 72.
    std::vector<CControlTemplate> c = {
        LText("Name", IDC_STATIC, kLabelX, 9, 62, 8),
        EditText(IDC_ACC_NAME, x, 7, 134, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Type", IDC_STATIC, kLabelX, 26, 62, 8),
        ComboBox(IDC_ACC_TYPE, x, 24, 90, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        LText("Sub Account of:", IDC_STATIC, kLabelX, 43, 62, 8),
        ComboBox(IDC_ACC_PARENT, x, 41, 134, 120, kAccountBox),
        LText("Starting Balance", IDC_STATIC, kLabelX, 60, 62, 8),
        EditText(IDC_ACC_START_BALANCE, x, 58, 60, 12, kAmountBox),
    };
    Buttons(c, 213, 113, "OK", IDOK, "Cancel", IDCANCEL);
    return Dialog(IDD_AC_NEW, 213, 113, "Enter Account Information", std::move(c));
}
const CDialogResource AccountNewResource(AccountNew());

// Number, memo, then the amounts of a bill (tax and total) or one amount, from row y down.
void EntryFields(std::vector<CControlTemplate>& c, int y, int cx, bool bill) {
    c.push_back(Label("Number", y));
    c.push_back(EditText(IDC_ACC_NUMBER, kBoxX, y, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(Label("Memo", y + 16));
    // The memo box stretches to 7 units short of the right edge: 193 - 62 - 7 = 124 wide in the
    // bill window.
    c.push_back(EditText(IDC_ACC_MEMO, kBoxX, y + 16, cx - kBoxX - 7, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    if (bill) {
        c.push_back(Label("Tax", y + 32));
        c.push_back(EditText(IDC_ACC_TAX, kBoxX, y + 32, 60, 12, kAmountBox));
        c.push_back(Label("Total", y + 48));
        // The total has the same id as the single amount below, so code that reads IDC_ACC_AMOUNT
        // works for either form.
        c.push_back(EditText(IDC_ACC_AMOUNT, kBoxX, y + 48, 60, 12, kAmountBox));
    } else {
        c.push_back(Label("Amount", y + 32));
        c.push_back(EditText(IDC_ACC_AMOUNT, kBoxX, y + 32, 60, 12, kAmountBox));
    }
}

CDialogTemplate AccountBill() {
    std::vector<CControlTemplate> c = {
        LText("", IDC_ACC_NAME_SHOWN, kLabelX, 7, 179, 10, SS_SUNKEN),
        Label("Due Date", 24),
        Date(24),
    };
    EntryFields(c, 42, 193, true);
    Buttons(c, 193, 150, "OK", IDOK, "Cancel", IDCANCEL);
    return Dialog(IDD_ACCOUNT_BILL, 193, 150, "Bill", std::move(c));
}
const CDialogResource AccountBillResource(AccountBill());

CDialogTemplate BillNew2() {
    std::vector<CControlTemplate> c = {
        Label("Account", 7, IDC_ACC_SERIES_LABEL),
        Accounts(IDC_ACC_SERIES, 7, 148),
        Label("Due Date", 24),
        Date(24),
    };
    EntryFields(c, 41, 217, true);
    // Save is the default button but has its own id, so pressing Enter doesn't send the IDOK that
    // Done sends.
    Buttons(c, 217, 142, "Save", IDC_ACC_SAVE, "Done", IDOK);
    return Dialog(IDD_AC_BILL_NEW2, 217, 142, "Bill", std::move(c));
}
const CDialogResource BillNew2Resource(BillNew2());

CDialogTemplate AccPayment() {
    std::vector<CControlTemplate> c = {
        Label("Deposit", 7, IDC_ACC_THIS_LABEL),
        Accounts(IDC_ACC_THIS, 7, 161),
        Label("Date", 24),
        Date(24),
        Label("Number", 41),
        EditText(IDC_ACC_NUMBER, kBoxX, 41, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        Label("Withdraw", 58, IDC_ACC_OTHER_LABEL),
        Accounts(IDC_ACC_OTHER, 58, 161),
        Label("Memo", 75),
        EditText(IDC_ACC_MEMO, kBoxX, 75, 161, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        Label("Amount", 92),
        EditText(IDC_ACC_AMOUNT, kBoxX, 92, 60, 12, kAmountBox),
    };
    Buttons(c, 230, 137, "OK", IDOK, "Cancel", IDCANCEL);
    return Dialog(IDD_ACC_PAYMENT, 230, 137, "Payment", std::move(c));
}
const CDialogResource AccPaymentResource(AccPayment());

CDialogTemplate AcDeposit() {
    // IDC_ACC_THIS is captioned "Withdraw" here but "Deposit" in the payment window, so the id
    // alone doesn't tell which way the money goes.
    std::vector<CControlTemplate> c = {
        Label("Withdraw", 7, IDC_ACC_THIS_LABEL),
        Accounts(IDC_ACC_THIS, 7, 158),
        Label("Number", 24),
        EditText(IDC_ACC_NUMBER, kBoxX, 24, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        Label("Date", 41),
        Date(41),
        Label("Memo", 58),
        EditText(IDC_ACC_MEMO, kBoxX, 58, 158, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        Label("Amount", 75),
        EditText(IDC_ACC_AMOUNT, kBoxX, 75, 60, 12, kAmountBox),
    };
    Buttons(c, 227, 132, "OK", IDOK, "Cancel", IDCANCEL);
    return Dialog(IDD_AC_DEPOSIT, 227, 132, "Deposit", std::move(c));
}
const CDialogResource AcDepositResource(AcDeposit());

CDialogTemplate CcCharge() {
    // The card account is a sunken label, shown but not open to choice; only the account paid has
    // a list.
    std::vector<CControlTemplate> c = {
        LText("", IDC_ACC_CARD_SHOWN, kLabelX, 7, 195, 10, SS_SUNKEN),
        Label("Due Date", 24),
        Date(24),
        Label("Number", 41),
        EditText(IDC_ACC_NUMBER, kBoxX, 41, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        Label("Accounts", 58, IDC_ACC_PAID_LABEL),
        Accounts(IDC_ACC_PAID, 58, 140),
        Label("Memo", 75),
        EditText(IDC_ACC_MEMO, kBoxX, 75, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        Label("Amount", 92),
        EditText(IDC_ACC_AMOUNT, kBoxX, 92, 60, 12, kAmountBox),
    };
    Buttons(c, 209, 146, "OK", IDOK, "Cancel", IDCANCEL);
    return Dialog(IDD_CC_CHARGE, 209, 146, "Charge", std::move(c));
}
const CDialogResource CcChargeResource(CcCharge());

}  // namespace
