/*
 * Shows the list of accounts and the list of bills, and the window in which an account is typed.
 * Rows come ready-made from the bookkeeping functions, and each carries its account number as text
 * in a column of zero width, from which the handlers find the account again. After a window or
 * ledger opened from a list closes, the list is filled anew from the files. Filling also drops the
 * selection, so the buttons that need a row are set again afterwards.
 */
#include "accounts/acc_list.h"

#include <string>

#include "accounts/acc_book.h"
#include "accounts/ledger.h"
#include "platform/msgbox.h"
#include "resources/bookkeeping.h"
#include "store/customer_queries.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kNameTerm = 144;
constexpr int kBalanceTerm = 53;
constexpr int kIdColumn = 2;
// The position is the stored type number, so the order must not change: 1 is Expense, 3 Bank, 5
// Credit Card, and 0 the blank type.
const char* const kTypeItems[kAccountTypes] = {"", "Expense", "Income", "Bank", "Equity", "Credit Card"};

void AddAccountColumns(CListCtrl& list) {
    StyleAccountList(list);
    list.InsertColumn(0, TermTable.Term(kNameTerm), LVCFMT_LEFT, 320);
    list.InsertColumn(1, TermTable.Term(kBalanceTerm), LVCFMT_RIGHT, 70);
    // Width 0 keeps the column out of sight while its text can still be read back.
    list.InsertColumn(kIdColumn, "ID", LVCFMT_LEFT, 0);
}

void ShowRows(CListCtrl& list, const std::vector<CAccountRow>& rows) {
    list.DeleteAllItems();
    for (const CAccountRow& row : rows) {
        const int item = list.InsertItem(list.GetItemCount(), row.Text);
        // Uses the index that InsertItem returns, so the balance and ID land on the row just made.
        list.SetItemText(item, 1, FormatNumber(row.Balance));
        list.SetItemText(item, kIdColumn, row.Id);
    }
}

int SelectedRow(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

// The account number of a row's ID column; 0 for the customers' row.
uint16_t RowAccount(const CListCtrl& list, int row) {
    // "Customers" stops at its first letter and gives 0. The range is checked after each digit, so
    // a long text cannot overflow: "65535" is accepted, "65536" gives 0.
    const std::string id = list.GetItemText(row, kIdColumn);
    unsigned long number = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + static_cast<unsigned long>(c - '0');
        if (number > 0xFFFF) return 0;
    }
    return static_cast<uint16_t>(number);
}

// The account's ledger, run when the account is found; true then.
bool RunLedger(uint16_t number) {
    CLedgerList ledger;
    ledger.Account.Number = number;
    // Loaded before the window runs, so that a missing account opens nothing and the caller skips
    // its refill.
    if (!ledger.Account.Load()) return false;
    ledger.DoModal();
    return true;
}

}  // namespace

// ---- List of Accounts ----

BEGIN_MESSAGE_MAP(CACList, CDialog)
    ON_BN_CLICKED(IDC_ACC_NEW, OnNew)
    ON_BN_CLICKED(IDC_ACC_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_ACC_OPEN, OnOpen)
    ON_NOTIFY(NM_CLICK, IDC_ACC_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_ACC_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CACList::CACList(CWnd* owner) : CDialog(IDD_AC_LIST, owner), Owner(owner) {}

BOOL CACList::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_ACC_LIST, this);
    AddAccountColumns(List);
    // Summed once when the window opens; later refills reuse the figure.
    CustomersTotal = SumCustomerBalances();
    FillList();
    return TRUE;
}

void CACList::FillList() {
    ShowRows(List, AccountListRows(CustomersTotal));
    EnableRowButtons();
}

void CACList::EnableRowButtons() {
    const bool chosen = SelectedRow(List) >= 0;
    GetDlgItem(IDC_ACC_EDIT)->EnableWindow(chosen);
    GetDlgItem(IDC_ACC_OPEN)->EnableWindow(chosen);
}

void CACList::OnNew() {
    CACNew window;
    window.DoModal();
    FillList();
}

// The balance is recomputed after a cancel as well as after OK. This is needed because
// CACNew::OnOK stores the typed start balance as the balance too, which leaves the entries out.
void CACList::OnEdit() {
    const int row = SelectedRow(List);
    if (row < 0) return;
    CACNew window;
    window.Account.Number = RowAccount(List, row);
    if (!window.Account.Load()) return;
    window.DoModal();
    // Whatever was typed, the balance is the ledger's again.
    (void)window.Account.RecalcBalance();
    FillList();
}

void CACList::OnOpen() {
    const int row = SelectedRow(List);
    if (row < 0) return;
    // The customers' row has no ledger. It is recognised by its ID text before RowAccount would
    // turn it into 0, and the request goes to the owner window as a menu command.
    if (List.GetItemText(row, kIdColumn) == kCustomersRowId) {
        if (Owner) Owner->SendMessage(WM_COMMAND, MAKEWPARAM(kCustomerControlCommand, 0), 0);
        else AfxMessageBox("This is not available yet.");
        return;
    }
    if (RunLedger(RowAccount(List, row))) FillList();
}

void CACList::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // A click can also land outside the rows and clear the selection, so the buttons are set from
    // the list's state.
    EnableRowButtons();
}

void CACList::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    OnOpen();
}

// ---- Enter Account Information ----

CACNew::CACNew(CWnd* parent) : CDialog(IDD_AC_NEW, parent) {}

BOOL CACNew::OnInitDialog() {
    CDialog::OnInitDialog();
    Types.SubclassDlgItem(IDC_ACC_TYPE, this);
    Parents.SubclassDlgItem(IDC_ACC_PARENT, this);
    SetDlgItemText(IDC_ACC_NAME, FieldText(Account.Name));
    TypeIndex = Account.Type;
    for (const char* item : kTypeItems) Types.AddString(item);
    // A stored type outside the table selects nothing instead of a wrong name.
    Types.SetCurSel(TypeIndex < kAccountTypes ? TypeIndex : -1);
    FillTopAccountsCombo(Parents);
    SelectAccountItem(Parents, Account.Parent);
    SetDlgItemText(IDC_ACC_START_BALANCE, FormatNumber(Account.StartBalance));
    return TRUE;
}

// Works on a copy, so a refused save leaves Account as it was loaded and the window open for
// another try. Account takes the new values only once they are stored.
void CACNew::OnOK() {
    TypeIndex = Types.GetCurSel();
    CAccount changed = Account;
    SetFieldText(changed.Name, GetDlgItemText(IDC_ACC_NAME));
    // No selection is -1, which would become 255 as a byte; it is stored as type 0 instead.
    changed.Type = static_cast<uint8_t>(TypeIndex < 0 ? 0 : TypeIndex);
    changed.Parent = SelectedAccount(Parents);
    // Both fields get the typed figure, which is right for an account without entries; for an
    // existing one OnEdit recomputes the balance afterwards.
    changed.StartBalance = changed.Balance = ParseNumber(GetDlgItemText(IDC_ACC_START_BALANCE));
    const CAccSave result = SaveAccount(changed);
    if (result != CAccSave::Saved) {
        AfxMessageBox(AccSaveText(result));
        return;
    }
    Account = changed;
    CDialog::OnOK();
}

// ---- Bill List ----

BEGIN_MESSAGE_MAP(CACBillList, CDialog)
    ON_BN_CLICKED(IDC_ACC_PAY, OnPayment)
    ON_BN_CLICKED(IDC_ACC_PRINT, OnPrint)
    ON_NOTIFY(NM_CLICK, IDC_ACC_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_ACC_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CACBillList::CACBillList(CWnd* parent) : CDialog(IDD_AC_BILL_LIST, parent) {}

BOOL CACBillList::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_ACC_LIST, this);
    AddAccountColumns(List);
    FillList();
    return TRUE;
}

void CACBillList::FillList() {
    ShowRows(List, BillListRows());
    // Read after the rows are replaced, as the earlier selection is gone by then.
    GetDlgItem(IDC_ACC_PAY)->EnableWindow(SelectedRow(List) >= 0);
}

void CACBillList::OnPayment() {
    const int row = SelectedRow(List);
    if (row < 0) return;
    // The ledger may have paid a bill off, and an expense with a balance of 0 no longer belongs in
    // the list, so it is read again.
    if (RunLedger(RowAccount(List, row))) FillList();
}

void CACBillList::OnPrint() {
    // Each row as the list shows it, top to bottom.
    std::vector<CAccountRow> rows;
    // The rows are taken from the control and not from the files, so the printout matches the
    // screen even if the accounts have changed since; the balances are parsed back from their
    // shown text.
    for (int row = 0; row < List.GetItemCount(); ++row)
        rows.push_back({List.GetItemText(row, 0), ParseNumber(List.GetItemText(row, 1)), List.GetItemText(row, kIdColumn)});
    CReportFields report = BillListReport(rows);
    ShowReport(report);
}

void CACBillList::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    GetDlgItem(IDC_ACC_PAY)->EnableWindow(SelectedRow(List) >= 0);
}

void CACBillList::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Same path as the button, including its check that a row is selected.
    OnPayment();
}
