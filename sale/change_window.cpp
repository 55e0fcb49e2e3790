/*
 * Shows the change due after a sale and offers reprints, a gift receipt and a payment note.
 * OnInitDialog fills the window from CurrentSale and, when the pay type asks for it, posts a
 * message that PreTranslateMessage turns into the start of the payment application. Printing and
 * launching go through two std::function members that the constructor presets and a caller may
 * replace before DoModal. The note reaches the sale only through OnOK.
 */
#include "sale/change_window.h"

#include <algorithm>

#include "tender/payments.h"
#include "input/launchers.h"
#include "platform/text.h"
#include "print/gift_receipt.h"
#include "print/printcontext.h"
#include "print/printerwindows.h"
#include "print/printjobs.h"
#include "resources/change.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermChange = 11;
constexpr int kTermRefund = 131;
constexpr int kTermPrintReceipt = 166;
constexpr int kTermPrintPacking = 63;
constexpr int kRightSettings = 6;
constexpr int kChangePoints = 28;
constexpr COLORREF kChangeRed = RGB(220, 0, 0);
constexpr size_t kPaymentInfoKept = 29;
constexpr int kAttachedSlots = 6;

}  // namespace

std::string ChangeDueText(const CSaleRecord& sale) {
    std::string text;
    // PaymentCount may exceed the slots that carry a change amount, so the loop stops at the
    // smaller of the two.
    const int slots = std::min<int>(sale.PaymentCount, kAttachedSlots);
    for (int i = 0; i < slots; ++i) {
        if (!(sale.SlotChange[i] > 0.001f)) continue;
        // The sign of the sale's total picks the word, not the slot's amount: a total of -12.00
        // with 12.00 in the slot reads as a refund of 12.00.
        const int term = sale.Total < -0.001f ? kTermRefund : kTermChange;
        text = TermTable.Term(term) + ": " + FormatNumber(sale.SlotChange[i]);
    }
    return text;
}

bool RunsPaymentApplication(const CSaleRecord& sale) {
    std::lock_guard lock(HeadMutex);
    // PayType is checked against the table's width before it is used as an index; the order of
    // these conditions matters.
    return sale.PayType < kPayTypeColumns && Head.PayTypeTable[kPayOpenApplication][sale.PayType] &&
           LocalSet.SaleApplication[0] != 0;
}

void StopShowingChangeWindow() {
    // Off in memory for this session even when the file cannot be written.
    (void)ChangeHead([](CHead& head) { head.ShowChangeWindow = 0; });
}

BEGIN_MESSAGE_MAP(CChange, CDialog)
    ON_BN_CLICKED(IDC_CHANGE_DONT_SHOW, OnDontShow)
    ON_BN_CLICKED(IDC_CHANGE_PRINT_RECEIPT, OnPrintReceipt)
    ON_BN_CLICKED(IDC_CHANGE_PRINT_PACKING, OnPrintPacking)
    ON_BN_CLICKED(IDC_CHANGE_GIFT_RECEIPT, OnGiftReceipt)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CChange::CChange(CWnd* parent)
    : CDialog(IDD_CHANGE, parent),
      PrintOnPrinter([](int slot) { ::PrintOnPrinter(slot); }),
      OpenApplication(LaunchSaleApplication) {}

BOOL CChange::OnInitDialog() {
    CDialog::OnInitDialog();
    // A negative height asks for the character height without internal leading. 28 points at 96
    // dpi give 28 * 96 / 72, rounded to 37 pixels.
    ChangeFont.CreateFont(-MulDiv(kChangePoints, GetScreenDpiY(), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                          PROOF_QUALITY, VARIABLE_PITCH, FieldText(LocalSet.ScreenFont));
    GetDlgItem(IDC_CHANGE_TEXT)->SetFont(&ChangeFont);
    SetDlgItemText(IDC_CHANGE_TEXT, ChangeDueText(CurrentSale));
    ShowWindow(SW_SHOW);
    // Posted rather than called, so that this handler finishes and the window is up with its text
    // before the application starts.
    if (RunsPaymentApplication(CurrentSale)) PostMessage(kOpenApplication);
    SetDlgItemText(IDC_CHANGE_PRINT_RECEIPT, TermTable.Term(kTermPrintReceipt));
    SetDlgItemText(IDC_CHANGE_PRINT_PACKING, TermTable.Term(kTermPrintPacking));
    GetDlgItem(IDC_CHANGE_GIFT_RECEIPT)->EnableWindow(GiftReceiptAvailable());
    // The cashier's Enter closes the window; on the first print button it would print again.
    GotoDlgCtrl(GetDlgItem(IDOK));
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it to the first
    // control.
    return FALSE;
}

BOOL CChange::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && msg->message == kOpenApplication) {
        // An empty std::function throws when called, so a caller may clear the member to switch
        // the launch off. The message counts as handled either way.
        if (OpenApplication) OpenApplication();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

HBRUSH CChange::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    // The colour is set after the base handler, so nothing the base sets on the dc can override
    // it.
    if (control && control->GetDlgCtrlID() == IDC_CHANGE_TEXT) dc->SetTextColor(kChangeRed);
    return brush;
}

// Every click, ticking or unticking: nothing here turns the window back on.
void CChange::OnDontShow() {
    if (AccessRefused(kRightSettings)) return;
    StopShowingChangeWindow();
}

void CChange::OnPrintReceipt() {
    // A reprint must not open the drawer again.
    PrintContext.DrawerPending = 0;
    if (PrintOnPrinter) PrintOnPrinter(0);
}

void CChange::OnPrintPacking() {
    PrintContext.DrawerPending = 0;
    if (PrintOnPrinter) PrintOnPrinter(1);
}

void CChange::OnGiftReceipt() { RunGiftReceipt(this); }

void CChange::OnOK() {
    const std::string info = GetDlgItemText(IDC_CHANGE_INFO);
    // An empty field leaves the sale's note as it was; a longer text is cut to its first 29
    // characters.
    if (!info.empty()) SetFirstPaymentNote(CurrentSale, info.substr(0, kPaymentInfoKept));
    CDialog::OnOK();
}

void ShowChangeWindow() {
    CChange change;
    change.DoModal();
}

void ShowPrintOptionWindow() {
    CPrintOption option;
    option.DoModal();
}

void RunGiftReceipt(CWnd* parent) {
    CGift_Receipt window(parent);
    // The window works on the current sale itself through this pointer, not on a copy.
    window.Sale = &CurrentSale;
    window.DoModal();
}

bool GiftReceiptAvailable() { return true; }
