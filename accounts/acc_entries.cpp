/*
 * Runs the dialogs in which ledger entries are typed. Each one fills its controls from Account and
 * Entry, and on OK collects date, amount and texts and passes them to the bookkeeping functions,
 * which do the writing. A nonzero Entry.Id switches a window from adding to editing; the series
 * window instead starts a blank entry for each save. A window closes, or the series window clears
 * its boxes, only when Told says that this account's side was stored.
 */
#include "accounts/acc_entries.h"

#include "accounts/acc_book.h"
#include "platform/datepicker.h"
#include "platform/msgbox.h"
#include "resources/bookkeeping.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kBillTerm = 181;
constexpr int kChargeTerm = 183;
constexpr int kAccountsTerm = 178;
constexpr int kDepositTerm = 179;
constexpr int kWithdrawTerm = 182;
constexpr uint8_t kExpense = 1;
constexpr uint8_t kBank = 3;
constexpr uint8_t kCreditCard = 5;
constexpr char kSelectAccountText[] = "Select Account";
constexpr char kSelectPaidText[] = "Please select account to be paid";
constexpr char kAccountNotFoundText[] = "Account not found";

// Tells a failed write; true when the window may close (this side was written).
bool Told(CEntryWrite result) {
    if (result == CEntryWrite::Written) return true;
    AfxMessageBox(EntryWriteText(result));
    // OtherNotWritten still counts as done: this account's entry is in its ledger and only the
    // counter entry failed, so the user is told and the window goes on.
    return result == CEntryWrite::OtherNotWritten;
}

}  // namespace

// The date is taken when the window object is built, and is what the picker offers for a new
// entry.
CAccEntryWindow::CAccEntryWindow(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), EntryDate(CDateTime::Now()) {}

void CAccEntryWindow::ShowEntry(bool withTax) {
    auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_ACC_DATE));
    if (!Editing()) {
        picker->SetTime(EntryDate);
        return;
    }
    const CDateTime day = CDateTime::FromParts(Entry.Date.Year, Entry.Date.Month, Entry.Date.Day);
    // A stored date that is not a real day, such as month 0, falls back to the window's date, as
    // the picker needs a valid one.
    picker->SetTime(day.IsValid() ? day : EntryDate);
    SetDlgItemText(IDC_ACC_NUMBER, AccNumText(Entry.NumberIndex));
    SetDlgItemText(IDC_ACC_MEMO, AccMemoText(Entry.MemoIndex));
    SetDlgItemText(IDC_ACC_AMOUNT, FormatNumber(Entry.Amount));
    if (withTax) SetDlgItemText(IDC_ACC_TAX, FormatNumber(Entry.Tax));
}

// When the picker yields no usable date, Entry.Date keeps what it held.
void CAccEntryWindow::TakeDate() {
    CDateTime chosen;
    CDateTime::Parts parts;
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_ACC_DATE))->GetTime(chosen);
    if (!chosen.GetParts(parts)) return;
    Entry.Date = CDateStamp(static_cast<uint16_t>(parts.Year), static_cast<uint8_t>(parts.Month),
                            static_cast<uint8_t>(parts.Day));
}

float CAccEntryWindow::TypedAmount() const { return ParseNumber(GetDlgItemText(IDC_ACC_AMOUNT)); }
float CAccEntryWindow::TypedTax() const { return ParseNumber(GetDlgItemText(IDC_ACC_TAX)); }
std::string CAccEntryWindow::NumberText() const { return GetDlgItemText(IDC_ACC_NUMBER); }
std::string CAccEntryWindow::MemoText() const { return GetDlgItemText(IDC_ACC_MEMO); }

// ---- Bill ----

CAccountBill::CAccountBill(CWnd* parent) : CAccEntryWindow(IDD_ACCOUNT_BILL, parent) {}

BOOL CAccountBill::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(kBillTerm));
    SetDlgItemText(IDC_ACC_NAME_SHOWN, AccountNameOf(Account.Number));
    ShowEntry(true);
    return TRUE;
}

// The amount is stored as typed, with no sign applied, because a bill has one side only.
// WriteSingleEntry adds or rewrites according to Entry.Id.
void CAccountBill::OnOK() {
    TakeDate();
    Entry.Tax = TypedTax();
    Entry.Amount = TypedAmount();
    if (Told(WriteSingleEntry(Account, Entry, {NumberText(), MemoText()}))) CDialog::OnOK();
}

// ---- Bills in series ----

BEGIN_MESSAGE_MAP(CACBillNew2, CAccEntryWindow)
    ON_BN_CLICKED(IDC_ACC_SAVE, OnSave)
END_MESSAGE_MAP()

CACBillNew2::CACBillNew2(CWnd* parent) : CAccEntryWindow(IDD_AC_BILL_NEW2, parent) {}

BOOL CACBillNew2::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(kBillTerm));
    Expenses.SubclassDlgItem(IDC_ACC_SERIES, this);
    // This window has no account given by its caller; the user picks one from the expense accounts
    // for each bill.
    FillAccountsOfTypeCombo(Expenses, kExpense);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_ACC_DATE))->SetTime(EntryDate);
    return TRUE;
}

// Stores one bill and keeps the window open for the next. Account and Entry are built anew each
// time from the controls, so nothing carries over between bills but what the boxes show.
void CACBillNew2::OnSave() {
    const uint16_t chosen = SelectedAccount(Expenses);
    if (chosen == 0) {
        AfxMessageBox(kSelectAccountText);
        return;
    }
    Account = CAccount();
    Account.Number = chosen;
    (void)Account.Load();
    // A blank entry has Id 0, which makes WriteSingleEntry add. With the entry of the save before,
    // its Id would still be set and the next bill would overwrite that one.
    Entry = CAccEntry();
    TakeDate();
    Entry.Tax = TypedTax();
    Entry.Amount = TypedAmount();
    // On failure the boxes keep their contents, so the user can try again without retyping.
    if (!Told(WriteSingleEntry(Account, Entry, {NumberText(), MemoText()}))) return;
    // Ready for the next bill: the account, date and tax stay.
    SetDlgItemText(IDC_ACC_NUMBER, "");
    SetDlgItemText(IDC_ACC_AMOUNT, "");
    SetDlgItemText(IDC_ACC_MEMO, "");
    GotoDlgCtrl(&Expenses);
}

// ---- Payment ----

BEGIN_MESSAGE_MAP(CAccPayment, CAccEntryWindow)
    ON_CBN_SELCHANGE(IDC_ACC_THIS, OnAccountChange)
END_MESSAGE_MAP()

CAccPayment::CAccPayment(CWnd* parent) : CAccEntryWindow(IDD_ACC_PAYMENT, parent) {}

// Both lists offer accounts: FromList stands for Account, the side that AddLinkedEntry writes
// first, and ToList for the counter entry.
BOOL CAccPayment::OnInitDialog() {
    CDialog::OnInitDialog();
    FromList.SubclassDlgItem(IDC_ACC_THIS, this);
    ToList.SubclassDlgItem(IDC_ACC_OTHER, this);
    FillAccountsCombo(FromList);
    FillAccountsCombo(ToList);
    SelectAccountItem(FromList, Account.Number);
    // The two captions swap with the type of the account the window was opened on: expense and
    // credit card accounts show the deposit term on this side, a bank the withdraw term. Other
    // types keep the captions of the dialog template.
    if (Account.Type == kExpense || Account.Type == kCreditCard) {
        SetDlgItemText(IDC_ACC_THIS_LABEL, TermTable.Term(kDepositTerm));
        SetDlgItemText(IDC_ACC_OTHER_LABEL, TermTable.Term(kWithdrawTerm));
    } else if (Account.Type == kBank) {
        SetDlgItemText(IDC_ACC_THIS_LABEL, TermTable.Term(kWithdrawTerm));
        SetDlgItemText(IDC_ACC_OTHER_LABEL, TermTable.Term(kDepositTerm));
    }
    ShowEntry(false);
    // The accounts are fixed while editing, because UpdateLinkedEntry follows the stored link and
    // takes no new account.
    if (Editing()) {
        SelectAccountItem(ToList, Entry.LinkAccount);
        FromList.EnableWindow(FALSE);
        ToList.EnableWindow(FALSE);
    }
    return TRUE;
}

// Keeps Account in step with FromList, since OnOK writes to Account and does not read that list. A
// choice that cannot be loaded blanks Account, so the payment is not booked on the one chosen
// before.
void CAccPayment::OnAccountChange() {
    CAccount chosen;
    if (chosen.LoadByNumber(SelectedAccount(FromList))) Account = chosen;
    else Account = CAccount();
}

// With no account chosen in ToList, 0 is passed on and AddLinkedEntry writes this side alone,
// without a counter entry.
void CAccPayment::OnOK() {
    TakeDate();
    const CEntryTexts texts{NumberText(), MemoText()};
    const CEntryWrite result = Editing() ? UpdateLinkedEntry(CPairKind::Payment, Account, Entry, TypedAmount(), texts)
                                         : AddLinkedEntry(CPairKind::Payment, Account, Entry, SelectedAccount(ToList),
                                                          TypedAmount(), texts);
    if (Told(result)) CDialog::OnOK();
}

// ---- Deposit ----

CACDeposit::CACDeposit(CWnd* parent) : CAccEntryWindow(IDD_AC_DEPOSIT, parent) {}

// Account is the one that receives the money; FromList names where it comes from, which is the
// linked account of a stored entry.
BOOL CACDeposit::OnInitDialog() {
    CDialog::OnInitDialog();
    FromList.SubclassDlgItem(IDC_ACC_THIS, this);
    FillAccountsCombo(FromList);
    // No source is chosen beforehand. If it stays that way, OnOK passes 0 and the deposit is
    // written without a counter entry.
    FromList.SetCurSel(-1);
    ShowEntry(false);
    if (Editing()) {
        SelectAccountItem(FromList, Entry.LinkAccount);
        FromList.EnableWindow(FALSE);
    }
    return TRUE;
}

// Deposit makes this side positive and the other negative: 200 gives +200 on Account and -200 on
// the source.
void CACDeposit::OnOK() {
    TakeDate();
    const CEntryTexts texts{NumberText(), MemoText()};
    const CEntryWrite result = Editing() ? UpdateLinkedEntry(CPairKind::Deposit, Account, Entry, TypedAmount(), texts)
                                         : AddLinkedEntry(CPairKind::Deposit, Account, Entry, SelectedAccount(FromList),
                                                          TypedAmount(), texts);
    if (Told(result)) CDialog::OnOK();
}

// ---- Charge ----

CCCCharge::CCCCharge(CWnd* parent) : CAccEntryWindow(IDD_CC_CHARGE, parent) {}

// Account is the card, shown by name only; PaidList picks the account that the charge is for and
// becomes the counter side.
BOOL CCCCharge::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(kChargeTerm));
    SetDlgItemText(IDC_ACC_PAID_LABEL, TermTable.Term(kAccountsTerm));
    SetDlgItemText(IDC_ACC_CARD_SHOWN, FieldText(Account.Name));
    PaidList.SubclassDlgItem(IDC_ACC_PAID, this);
    FillAccountsCombo(PaidList);
    PaidList.SetCurSel(-1);
    ShowEntry(false);
    if (Editing()) {
        SelectAccountItem(PaidList, Entry.LinkAccount);
        PaidList.EnableWindow(FALSE);
    }
    return TRUE;
}

// An edit needs no choice of account, as the link is already stored, so the checks on PaidList
// apply to new charges only.
void CCCCharge::OnOK() {
    TakeDate();
    const CEntryTexts texts{NumberText(), MemoText()};
    if (Editing()) {
        if (Told(UpdateLinkedEntry(CPairKind::Charge, Account, Entry, TypedAmount(), texts))) CDialog::OnOK();
        return;
    }
    // Unlike a payment or a deposit, a new charge must name its other account.
    const uint16_t paid = SelectedAccount(PaidList);
    if (paid == 0) {
        AfxMessageBox(kSelectPaidText);
        return;
    }
    CAccount other;
    // Checked before any write, because AddLinkedEntry stores the card's side first and loads the
    // other account only afterwards; an account that is gone would leave a charge with one side.
    if (!other.LoadByNumber(paid)) {
        AfxMessageBox(kAccountNotFoundText);
        return;
    }
    if (Told(AddLinkedEntry(CPairKind::Charge, Account, Entry, paid, TypedAmount(), texts))) CDialog::OnOK();
}
