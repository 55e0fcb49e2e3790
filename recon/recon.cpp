// The drawer count window: the recorded side from the payments, the counted side as typed,
// and OK, which in Z-out mode closes the period.
#include "recon/recon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/auto_deposit.h"
#include "input/number_pad.h"
#include "input/prompts.h"
#include "platform/button.h"
#include "platform/datepicker.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "recon/clock.h"
#include "resources/icons.h"
#include "resources/recon.h"
#include "store/activitylog.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The window posts these to itself and PreTranslateMessage catches them, so a refresh runs only
// after the handler that asked for it has returned.
constexpr UINT kMsgRefreshPeriod = 0x8000;
constexpr UINT kMsgRefresh = 0x8001;
constexpr int kTermPayMethod = 69;
constexpr int kTermTotal = 37;
constexpr int kTermCategory = 45;
constexpr int kTermRegister = 126;
constexpr uint8_t kActivityZOut = 36;
constexpr uint8_t kBlindClosingReports = 0x08;  // of LocalSet.ScreenFlags
constexpr COLORREF kListColour = RGB(245, 255, 255);
constexpr const char* kZOutNotStored = "The Z-out could not be stored. Nothing was closed.";

// While these are null, the system time and DepositZOutTotals are used.
CDateTime (*Clock)() = nullptr;
ZOutDepositor Depositor = nullptr;
// One refresh of the period at a time, whichever window asks.
bool RefreshBusy = false;

// The deposits the stored Z-out still owes; those that cannot be written are told.
void MakeDeposits(uint32_t zoutNumber) {
    for (int type : (Depositor ? Depositor : DepositZOutTotals)(zoutNumber))
        AfxMessageBox(StrFormatStr("The auto deposit of %s could not be written.", PayTypeName(static_cast<uint8_t>(type))),
                      MB_ICONEXCLAMATION);
}

// Pads with blanks in front to 9 characters, so a 5 character text gets 4; a longer text is left
// whole.
std::string Shown9(double value) {
    std::string text = FormatNumberD(value);
    if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
    return text;
}

}  // namespace

CDateTime ReconNow() { return Clock ? Clock() : CDateTime::Now(); }
void SetReconClock(CDateTime (*clock)()) { Clock = clock; }
void SetZOutDepositor(ZOutDepositor depositor) { Depositor = depositor; }

BEGIN_MESSAGE_MAP(CRecon, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_RC_DATE, OnDateChange)
    ON_EN_CHANGE(IDC_RC_CARDS, OnAmountChange)
    ON_EN_CHANGE(IDC_RC_CHECKS, OnAmountChange)
    ON_EN_CHANGE(IDC_RC_FOOD, OnAmountChange)
    ON_EN_CHANGE(IDC_RC_START, OnAmountChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_RC_COUNT1, IDC_RC_COUNT1 + kReconRows - 1, OnCountLeft)
    ON_BN_CLICKED(IDC_RC_CASH_DEPOSIT, OnCashDeposit)
    ON_BN_CLICKED(IDC_RC_DRAWER, OnDrawer)
    ON_BN_CLICKED(IDC_RC_EMAIL, OnEmail)
    ON_BN_CLICKED(IDC_RC_SAVE, OnSave)
END_MESSAGE_MAP()

void CRecon::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_RC_REC_CASH, RecordedCash);
    DDX_Text(dx, IDC_RC_REC_CARDS, RecordedCards);
    DDX_Text(dx, IDC_RC_NOTES, NotesTotal);
    DDX_Text(dx, IDC_RC_COINS, CoinsTotal);
    DDX_Text(dx, IDC_RC_CASH, CountedCash);
    DDX_Text(dx, IDC_RC_REC_TOTAL, RecordedTotal);
    DDX_Text(dx, IDC_RC_ACTUAL, ActualTotal);
    DDX_Text(dx, IDC_RC_ERROR, ErrorText);
    DDX_Text(dx, IDC_RC_CARDS, CountedCards);
    DDX_Text(dx, IDC_RC_START, DrawerStartText);
    DDX_Text(dx, IDC_RC_CHECKS, CountedChecks);
    DDX_Text(dx, IDC_RC_REC_CHECKS, RecordedChecks);
    DDX_Text(dx, IDC_RC_REC_FOOD, RecordedFood);
    DDX_Text(dx, IDC_RC_FOOD, CountedFood);
    for (int row = 0; row < kReconRows; ++row) DDX_Text(dx, IDC_RC_COUNT1 + row, Counts[row]);
    auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_RC_DATE));
    // In Z-out mode the date picker is hidden, so WindowDate is neither read from it nor written
    // to it.
    if (ZOutMode || !picker) return;
    if (dx->m_bSaveAndValidate) picker->GetTime(WindowDate);
    else picker->SetTime(WindowDate);
}

BOOL CRecon::OnInitDialog() {
    // Set before the base call, whose first data exchange fills the edits and raises their change
    // notices. A recount at that point would work on fields not yet loaded and put its result into
    // LocalSet.DrawerStart.
    Showing = true;
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_RC_LIST, this);
    const std::pair<CButtonST*, std::pair<int, UINT>> pictures[] = {
        {&EmailButton, {IDC_RC_EMAIL, IDI_RECON_EMAIL}}, {&SaveButton, {IDC_RC_SAVE, IDI_RECON_SAVE}},
        {&CancelButton, {static_cast<int>(IDCANCEL), IDI_CANCEL}}, {&OkButton, {static_cast<int>(IDOK), IDI_OK}}};
    for (const auto& [button, which] : pictures) {
        button->SubclassDlgItem(which.first, this);
        button->SetIcon(which.second, 20, 20);
        button->SetAlign(CButtonST::ST_ALIGN_HORIZ, FALSE);
    }
    List.InsertColumn(0, TermTable.Term(kTermPayMethod), LVCFMT_LEFT, 105);
    List.InsertColumn(1, TermTable.Term(kTermTotal), LVCFMT_RIGHT, 60);
    List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    for (int row = 0; row < kReconRows; ++row)
        SetDlgItemText(IDC_RC_NAME1 + row, FieldText(Head.DrawerDenominationNames[row]));
    if (ZOutMode) {
        CompleteStoppedZOuts();  // before the period is read
        SetWindowText("Z-Out");
        GetDlgItem(IDC_RC_DATE)->ShowWindow(SW_HIDE);
        const CDateTime last = LocalSet.LastZOutTime;
        SetDlgItemText(IDC_RC_LAST_ZOUT, "Last z-out: " + FormatDateTime(last, 2) + " " + FormatDateTime(last, 3));
        GetDlgItem(IDC_RC_LAST_ZOUT)->ShowWindow(SW_SHOW);
    } else {
        SetWindowText("Daily Reconciliation");
        GetDlgItem(IDC_RC_LAST_ZOUT)->ShowWindow(SW_HIDE);
    }
    GetDlgItem(IDC_RC_DRAWER)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_RC_DRAWER, StrFormatInt("Drawer %u", Drawer));
    SetDlgItemText(IDC_RC_CATEGORIES, TermTable.Term(kTermCategory));
    CheckDlgButton(IDC_RC_DEPARTMENTS, Head.ReconDepartments);
    CheckDlgButton(IDC_RC_CATEGORIES, Head.ReconCategories);
    CheckDlgButton(IDC_RC_PAYMENT_DETAILS, Head.ReconPaymentDetails);
    CheckDlgButton(IDC_RC_TAX_DETAILS, Head.ReconTaxDetails);
    CheckDlgButton(IDC_RC_TIP_DETAILS, Head.ReconTipDetails);
    GetDlgItem(IDC_RC_TIP_DETAILS)->ShowWindow(SW_HIDE);
    // Blind closing hides the error along with the recorded figures, since the two together with
    // the count would give the recorded total away. The figures are still worked out.
    const int recorded = (LocalSet.ScreenFlags & kBlindClosingReports) ? SW_HIDE : SW_SHOW;
    for (int id : {IDC_RC_ERROR_LABEL, IDC_RC_RECORDED_LABEL, IDC_RC_REC_CHECKS, IDC_RC_REC_FOOD, IDC_RC_REC_CARDS,
                   IDC_RC_ERROR, IDC_RC_REC_CASH, IDC_RC_REC_TOTAL, IDC_RC_LIST})
        GetDlgItem(id)->ShowWindow(recorded);
    FirstSale = GetPeriodStart();
    // A count edit that loses the focus before the first refresh must not read the start as 0.
    DrawerStartText = FormatNumber(LocalSet.DrawerStart);
    ShowFields();  // and from here on typing recounts
    PostMessage(kMsgRefresh);
    return TRUE;
}

BOOL CRecon::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && msg->message == kMsgRefreshPeriod) {
        RefreshPeriod();
        return TRUE;
    }
    if (msg->hwnd == m_hWnd && msg->message == kMsgRefresh) {
        Refresh();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// The typed counts are read first, because ShowRecorded writes all fields back and would otherwise
// wipe them. The recount comes last, because the error needs the new recorded total. The drawer
// start is taken from the settings, not from the field.
void CRecon::Refresh() {
    UpdateData(TRUE);
    DrawerStartText = FormatNumber(LocalSet.DrawerStart);
    CDateTime from, to;
    GetPeriod(from, to);
    LoadRecorded(from, to);
    ShowRecorded();
    RecountCash();
}

void CRecon::ShowRecorded() {
    List.DeleteAllItems();
    for (int type = 0; type < kReconPayTypes; ++type) {
        if (RecordedByType[type] == 0) continue;
        const int row = List.InsertItem(0, PayTypeName(static_cast<uint8_t>(type)));
        // The amount goes to the row InsertItem returned, so it stays beside its name wherever the
        // list placed it.
        List.SetItemText(row, 1, Shown9(RecordedByType[type]));
    }
    const CTenderGroups groups = GroupRecorded(RecordedByType);
    RecordedCash = Shown9(groups.Cash);
    RecordedCards = Shown9(groups.CreditCards);
    RecordedChecks = Shown9(groups.Checks);
    RecordedFood = Shown9(groups.FoodStamps);
    RecordedTotal = Shown9(groups.Total());
    ShowFields();
}

void CRecon::RefreshPeriod() {
    // A request that arrives during a refresh is dropped, not queued. The UpdateData below must
    // come before GetPeriodStart, as it brings the picker's new date into WindowDate.
    if (RefreshBusy) return;
    RefreshBusy = true;
    UpdateData(TRUE);
    FirstSale = GetPeriodStart();
    Refresh();
    RefreshBusy = false;
}

// Works out the counted side and its error from the fields' texts, including the recorded total.
// With coins 2.50, notes 100, cards 40 and a drawer start of 50, the actual total is 102.50 + 40 -
// 50 = 92.50; against a recorded 90 the error is 2.50. A positive error means more was counted
// than recorded.
void CRecon::RecountCash() {
    UpdateData(TRUE);
    const double cards = ReconAmount(CountedCards), checks = ReconAmount(CountedChecks), food = ReconAmount(CountedFood);
    const double recorded = ReconAmount(RecordedTotal), start = ReconAmount(DrawerStartText);
    // Every recount puts the start field into the settings in memory; they are saved only later,
    // in StoreZOut or ZOut.
    LocalSet.DrawerStart = static_cast<float>(start);
    double coins = 0, notes = 0;
    for (int row = 0; row < kReconRows; ++row) {
        const double amount = ReconAmount(Counts[row]) * Head.DrawerDenominations[row];
        SetDlgItemText(IDC_RC_AMOUNT1 + row, FormatNumberD(amount));
        (row < kReconCoinRows ? coins : notes) += amount;
    }
    const double cash = coins + notes;
    const double actual = cash + cards + checks + food - start;
    CoinsTotal = Shown9(coins);
    NotesTotal = Shown9(notes);
    CountedCash = Shown9(cash);
    ActualTotal = Shown9(actual);
    ErrorText = Shown9(actual - recorded);
    ShowFields();
}

void CRecon::OnDateChange(NMHDR*, LRESULT* result) {
    *result = 0;
    SetFocus();
    PostMessage(kMsgRefreshPeriod);
}

// Our own filling of the fields changes them too; only the user's typing recounts.
void CRecon::OnAmountChange() {
    if (!Showing) RecountCash();
}
void CRecon::OnCountLeft(UINT) {
    if (!Showing) RecountCash();
}

// Writes the members over all the fields, so a caller must first take in what was typed with
// UpdateData(TRUE) or it is lost. It ends with Showing false, which also switches on the recount
// after OnInitDialog.
void CRecon::ShowFields() {
    Showing = true;
    UpdateData(FALSE);
    Showing = false;
}

void CRecon::OnCashDeposit() {
    CNumberPad pad;
    pad.Caption = "Enter Cash Deposit";
    if (pad.DoModal() != IDOK) return;
    UpdateData(TRUE);
    // The deposit is kept even when a warning follows. It changes no setting here; NextDrawerStart
    // uses it when the window is closed with OK.
    Deposit = pad.Amount;
    const std::string warning =
        DepositWarning(ReconAmount(DrawerStartText), ReconAmount(CountedCash), ReconAmount(RecordedCash), Deposit);
    if (!warning.empty()) AfxMessageBox(warning);
    SetDlgItemText(IDC_RC_DEPOSIT, FormatNumber(Deposit));
    ShowFields();
    RecountCash();
}

void CRecon::OnDrawer() {
    // Clamped before the cast, since 256 would wrap to 0 and -1 to 255.
    Drawer = static_cast<uint8_t>(std::clamp(AskNumber(255, Drawer, "Enter Registers#", 1, 1), 0, 255));
    SetDlgItemText(IDC_RC_DRAWER, TermTable.Term(kTermRegister) + " " + std::to_string(Drawer));
    Refresh();
}

void CRecon::TakeOptions() {
    // The lock covers all five options, so another thread that takes it does not meet a
    // half-changed set. Nothing is saved here.
    std::lock_guard lock(HeadMutex);
    Head.ReconDepartments = IsDlgButtonChecked(IDC_RC_DEPARTMENTS) ? 1 : 0;
    Head.ReconCategories = IsDlgButtonChecked(IDC_RC_CATEGORIES) ? 1 : 0;
    Head.ReconPaymentDetails = IsDlgButtonChecked(IDC_RC_PAYMENT_DETAILS) ? 1 : 0;
    Head.ReconTipDetails = IsDlgButtonChecked(IDC_RC_TIP_DETAILS) ? 1 : 0;
    Head.ReconTaxDetails = IsDlgButtonChecked(IDC_RC_TAX_DETAILS) ? 1 : 0;
}

// Stores the Z-out record first and changes the settings only once that has succeeded, so false
// means that the period is still open. The record runs from the last Z-out time to now, and now
// then becomes the last Z-out time, so the next period starts exactly where this one ends.
bool CRecon::StoreZOut(CDateTime now) {
    CZOut record;
    record.DrawerOpenings = LocalSet.DrawerOpenCount;
    record.Cashier = LocalSet.Cashier;
    record.Drawer = Drawer;
    record.PeriodStart = LocalSet.LastZOutTime;
    record.PeriodEnd = now;
    // The figures are those of the period stored: a payment taken since the window counted
    // belongs to this Z-out, since the next period starts only now.
    if (Shown()) UpdateData(TRUE);
    LoadRecorded(record.PeriodStart, now);
    // Not Refresh: its recount would write the field's old drawer start over the next start that
    // ZOut has just put into LocalSet.
    if (Shown()) ShowRecorded();
    (void)BuildSales(record, FirstSale, 0, 0);
    for (int type = 0; type < kReconPayTypes; ++type) record.Recorded[type] = RecordedByType[type];
    // The debt is noted before Append so that it is stored with the record; CompleteStoppedZOuts
    // can then make the deposits after a stop.
    record.OweDeposits();
    // A period that was not stored is not closed: it stays open for the next try.
    if (!record.Append()) return false;
    ZOutNumber = static_cast<int32_t>(record.ZOutNumber);
    StoredZOut = record;
    ZOutStored = true;
    // The stored record closes the period; the settings follow at once rather than after the
    // printout, and a stop before they are saved is made good by CompleteStoppedZOuts.
    LocalSet.ZOutStart = static_cast<uint32_t>(InvoiceCount);
    LocalSet.DrawerOpenCount = 0;
    LocalSet.LastZOutTime = now;
    LocalSet.Save();
    MakeDeposits(record.ZOutNumber);
    return true;
}

void CompleteStoppedZOuts() {
    // A stop between the record and the settings: the record of this register's open period
    // is there, so the period is closed. The sale count kept at the last Z-out stays, which
    // only makes the next Z-out's sales scan start earlier.
    bool closed = false;
    const std::vector<CZOut> stored = ReadZOuts();
    for (const CZOut& z : stored) {
        if (z.Drawer != LocalSet.RegisterNumber || !z.PeriodStart.IsValid() || !z.PeriodEnd.IsValid()) continue;
        // Only a record that starts exactly at the last Z-out time and ends later counts. Each
        // match moves that time on, so records in sequence are followed in one pass: from 10:00, a
        // record 10:00 to 12:00 and then one 12:00 to 14:00 leave it at 14:00.
        if (z.PeriodStart.Value != LocalSet.LastZOutTime.Value || z.PeriodEnd.Value <= z.PeriodStart.Value) continue;
        LocalSet.LastZOutTime = z.PeriodEnd;
        LocalSet.DrawerOpenCount = 0;
        closed = true;
    }
    if (closed) LocalSet.Save();
    // Deposits still due are tried again for all stored records, whichever register they belong to
    // and whether or not a period was closed above.
    for (const CZOut& z : stored)
        if (z.DepositsDue != 0) MakeDeposits(z.ZOutNumber);
}

void CRecon::OnOK() { ZOut(); }

double CRecon::NextDrawerStart() {
    // Without a deposit the start stays as it is; otherwise it is worked out from the fields as
    // they stand, including what was just typed.
    if (Deposit == 0) return LocalSet.DrawerStart;
    if (Shown()) UpdateData(TRUE);
    return DrawerStartAfterDeposit(ReconAmount(DrawerStartText), ReconAmount(CountedCash), ReconAmount(RecordedCash),
                                   Deposit);
}

void CRecon::ZOut() {
    // Taken before any question is asked, so the period ends when OK was pressed and not when the
    // question was answered.
    const CDateTime now = ReconNow();
    // Worked out before StoreZOut, which loads the recorded figures again and so can change the
    // recorded cash this depends on.
    const double nextStart = NextDrawerStart();
    if (ZOutMode) {
        if (AfxMessageBox("Z-Out Register?", MB_YESNO) != IDYES) return;
        // The next drawer start is saved with the close, so that a stop at "Print?" keeps it too.
        const float start = LocalSet.DrawerStart;
        LocalSet.DrawerStart = static_cast<float>(nextStart);
        if (!StoreZOut(now)) {
            // Nothing was closed, so the old start goes back into the settings and the window
            // stays open for another try.
            LocalSet.DrawerStart = start;
            AfxMessageBox(kZOutNotStored, MB_ICONEXCLAMATION);
            return;
        }
    }
    const bool departments = IsDlgButtonChecked(IDC_RC_DEPARTMENTS), categories = IsDlgButtonChecked(IDC_RC_CATEGORIES);
    const bool paymentDetails = IsDlgButtonChecked(IDC_RC_PAYMENT_DETAILS), tips = IsDlgButtonChecked(IDC_RC_TIP_DETAILS);
    const bool taxDetails = IsDlgButtonChecked(IDC_RC_TAX_DETAILS);
    (void)ChangeHead([&](CHead& head) {
        head.ReconDepartments = departments;
        head.ReconCategories = categories;
        head.ReconPaymentDetails = paymentDetails;
        head.ReconTipDetails = tips;
        head.ReconTaxDetails = taxDetails;
    });
    if (ZOutMode) LogActivity(ActivitySaleCashier(), kActivityZOut, 1);
    // The printout shows the stored Z-out's period and drawer openings.
    if (AfxMessageBox("Print?", MB_YESNO) == IDYES) Print();
    // Outside Z-out mode the next start is set here for the first time. In Z-out mode it is set
    // again, because a count field that lost the focus to a message box may have run a recount and
    // put the old start back.
    if (Deposit != 0) {
        DrawerStartText = FormatNumberD(nextStart);
        LocalSet.DrawerStart = static_cast<float>(nextStart);
        ShowFields();
    }
    LocalSet.Save();
    EndDialog(IDOK);
}

void CRecon::OnCancel() {
    // A stored Z-out closes the window through EndDialog in ZOut, so a cancel in this mode comes
    // while the period is still open.
    if (ZOutMode) AfxMessageBox("No z-out has been done!");
    CDialog::OnCancel();
}
