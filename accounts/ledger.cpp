/*
 * Shows one account's ledger as a list and runs the windows that add, edit and delete its entries.
 * Account must be filled before the window opens, since its type picks the column headings, the
 * button words and the entry window. Each command works on the stored data and then calls Refresh,
 * which loads the account again and rebuilds the rows. The rows carry their entry's id in a column
 * of no width, and that is how an edit or a delete finds the entry.
 */
#include "accounts/ledger.h"

#include <cmath>
#include <string>

#include "accounts/acc_book.h"
#include "accounts/acc_entries.h"
#include "resources/bookkeeping.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kListColour = RGB(240, 255, 240);
constexpr int kDateTerm = 50;
constexpr int kNumberTerm = 129;
constexpr int kAccountsTerm = 178;
constexpr int kMemoTerm = 177;
constexpr int kStartTerm = 189;
constexpr int kBalanceTerm = 53;
constexpr int kAmountColumn = 4;
// Amounts below 0 go here without their sign, the others into kAmountColumn.
constexpr int kNegativeColumn = 5;
constexpr uint8_t kIncome = 2;
constexpr uint8_t kBank = 3;
constexpr uint8_t kCreditCard = 5;

// The words that head the two amount columns and label the two entry buttons, by type; 0 for
// the types that show no amounts.
struct CLedgerWords {
    // First heads the amount column and labels the bill button; Second heads the negative column
    // and labels the payment button.
    int First;
    int Second;
};
CLedgerWords WordsOf(uint8_t type) {
    switch (type) {
    case 1: return {181, 13};
    case kCreditCard: return {183, 13};
    case kIncome:
    case kBank: return {179, 182};
    default: return {0, 0};
    }
}

std::string Unsigned(unsigned value) { return std::to_string(value); }

// The entry window for a new entry or an edit, run for this account when it is found.
template <class Window>
void RunEntryWindow(const CAccount& account, uint16_t entryId, bool positive = false) {
    Window window;
    // The window gets its own account, loaded by number, so it starts from the stored record and
    // not from the list's copy, which may be older.
    window.Account.Number = account.Number;
    if (!window.Account.Load()) return;
    // Ids start at 1, so 0 is free to mean a new entry.
    if (entryId != 0) {
        window.Entry.Id = entryId;
        if (!window.Account.LoadEntry(window.Entry)) return;
        // Only the window's copy loses its sign: a stored -40 is shown for editing as 40.
        if (positive) window.Entry.Amount = std::fabs(window.Entry.Amount);
    }
    window.DoModal();
}

// The first entry button's window, which also edits an entry that is not a payment.
void RunByType(const CAccount& account, uint16_t entryId) {
    switch (account.Type) {
    case kCreditCard: RunEntryWindow<CCCCharge>(account, entryId); return;
    case kBank: RunEntryWindow<CACDeposit>(account, entryId); return;
    // Takes expense and income accounts, and also the types that show no amounts.
    default: RunEntryWindow<CAccountBill>(account, entryId); return;
    }
}

}  // namespace

void StyleAccountList(CListCtrl& list) {
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.SetBkColor(kListColour);
    // The list paints behind its text in a colour of its own, so both are set to keep the rows
    // even.
    list.SetTextBkColor(kListColour);
}

BEGIN_MESSAGE_MAP(CLedgerList, CDialog)
    ON_BN_CLICKED(IDC_ACC_PAY, OnPayment)
    ON_BN_CLICKED(IDC_ACC_BILL, OnBill)
    ON_BN_CLICKED(IDC_ACC_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_ACC_DELETE, OnDelete)
    ON_NOTIFY(NM_CLICK, IDC_ACC_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_ACC_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CLedgerList::CLedgerList(CWnd* parent) : CDialog(IDD_LEDGER_LIST, parent) {}

BOOL CLedgerList::OnInitDialog() {
    CDialog::OnInitDialog();
    // The control must be attached to List before the styling and column calls, which act on its
    // window.
    List.SubclassDlgItem(IDC_ACC_LIST, this);
    StyleAccountList(List);
    const CLedgerWords words = WordsOf(Account.Type);
    const bool amounts = words.First != 0;
    List.InsertColumn(0, TermTable.Term(kDateTerm), LVCFMT_LEFT, 70);
    List.InsertColumn(1, TermTable.Term(kNumberTerm), LVCFMT_LEFT, 70);
    List.InsertColumn(2, TermTable.Term(kAccountsTerm), LVCFMT_LEFT, 125);
    List.InsertColumn(3, TermTable.Term(kMemoTerm), LVCFMT_LEFT, 170);
    // For types without amounts the two columns are made with width 0 and not left out, so that
    // the column numbers stay the same for every type.
    List.InsertColumn(kAmountColumn, amounts ? TermTable.Term(words.First) : "", LVCFMT_RIGHT, amounts ? 58 : 0);
    List.InsertColumn(kNegativeColumn, amounts ? TermTable.Term(words.Second) : "", LVCFMT_RIGHT, amounts ? 58 : 0);
    // The columns of width 0 hold numbers for the code, not for the user.
    List.InsertColumn(kIdColumn, "ID", LVCFMT_LEFT, 0);
    List.InsertColumn(7, "Acc", LVCFMT_LEFT, 0);
    List.InsertColumn(kLinkIdColumn, "LID", LVCFMT_LEFT, 0);
    List.InsertColumn(9, "LAcc", LVCFMT_LEFT, 0);
    if (amounts) {
        SetDlgItemText(IDC_ACC_BILL, TermTable.Term(words.First));
        SetDlgItemText(IDC_ACC_PAY, TermTable.Term(words.Second));
    }
    SetWindowText(FieldText(Account.Name));
    // Comes last because the rows need the columns to be there.
    FillList();
    return TRUE;
}

void CLedgerList::FillList() {
    // Emptied before the read, so that a ledger that cannot be read shows no rows instead of old
    // ones.
    List.DeleteAllItems();
    std::vector<CLedgerRow> rows;
    if (!LedgerRows(Account, rows)) {
        EnableRowButtons();
        return;
    }
    SetDlgItemText(IDC_ACC_START, TermTable.Term(kStartTerm) + ": " + FormatMoney(Account.StartBalance));
    SetDlgItemText(IDC_ACC_BALANCE, TermTable.Term(kBalanceTerm) + ": " + FormatMoney(Account.Balance));
    // Only reserves room for the rows; it adds none, so GetItemCount below still starts at 0 and
    // each row goes to the end.
    List.SetItemCount(static_cast<int>(rows.size()));
    for (const CLedgerRow& row : rows) {
        const CAccEntry& e = row.Entry;
        const int item = List.InsertItem(List.GetItemCount(), e.Date.Text());
        List.SetItemText(item, 1, row.Number);
        List.SetItemText(item, 2, row.Other);
        List.SetItemText(item, 3, row.Memo);
        // An amount of 12.5 goes into the first column and -12.5 into the second as 12.5; 0 counts
        // as not negative.
        if (e.Amount >= 0) List.SetItemText(item, kAmountColumn, FormatNumber(e.Amount));
        else List.SetItemText(item, kNegativeColumn, FormatNumber(-e.Amount));
        List.SetItemText(item, kIdColumn, Unsigned(e.Id));
        List.SetItemText(item, 7, Unsigned(Account.Number));
        List.SetItemText(item, kLinkIdColumn, Unsigned(e.LinkId));
        List.SetItemText(item, 9, Unsigned(e.LinkAccount));
    }
    EnableRowButtons();
}

// The entry windows change the stored account, not this copy, so its Balance would be out of date
// without the load. If the load fails, the old record stays.
void CLedgerList::Refresh() {
    (void)Account.Load();
    FillList();
}

// The search starts before the first row; -1 when none is selected.
int CLedgerList::SelectedRow() const { return List.GetNextItem(-1, LVNI_SELECTED); }

// Runs after each fill, when the new rows are not yet selected, and after a click, which can also
// clear the selection.
void CLedgerList::EnableRowButtons() {
    const bool chosen = SelectedRow() >= 0;
    GetDlgItem(IDC_ACC_EDIT)->EnableWindow(chosen);
    GetDlgItem(IDC_ACC_DELETE)->EnableWindow(chosen);
}

void CLedgerList::OnPayment() {
    RunEntryWindow<CAccPayment>(Account, 0);
    Refresh();
}

void CLedgerList::OnBill() {
    RunByType(Account, 0);
    Refresh();
}

void CLedgerList::OnEdit() {
    const int row = SelectedRow();
    if (row >= 0) {
        // The leading "0" gives std::stoul a digit even when the cell is blank: "" becomes 0
        // instead of throwing, and "17" is read as "017", still 17 in base ten.
        const uint16_t id = static_cast<uint16_t>(std::stoul("0" + List.GetItemText(row, kIdColumn)));
        const std::string paid = List.GetItemText(row, kNegativeColumn);
        // FillList writes this column only for amounts below 0, so a figure here marks a payment,
        // which opens in its own window with the sign taken off; the rest open by account type.
        if (!paid.empty() && ParseNumber(paid) != 0) RunEntryWindow<CAccPayment>(Account, id, true);
        else RunByType(Account, id);
    }
    Refresh();
}

void CLedgerList::OnDelete() {
    const int row = SelectedRow();
    // The result is not used: the Refresh that follows shows what the ledger holds, whether or not
    // the entry was deleted.
    if (row >= 0) (void)DeleteLedgerEntry(Account, static_cast<uint16_t>(std::stoul("0" + List.GetItemText(row, kIdColumn))));
    Refresh();
}

void CLedgerList::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    EnableRowButtons();
}

void CLedgerList::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double click beside the rows is harmless to the entries: with no row selected OnEdit only
    // refreshes.
    OnEdit();
}
