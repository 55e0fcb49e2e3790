/*
 * Builds a text summary of a sale's payments and shows it in one modeless, topmost window.
 * Creation fills the window from CurrentSale, and RefreshPaymentHistory later rebuilds the whole
 * text from it. Closing destroys the window, which then clears the shared pointer and frees its
 * own object.
 */
#include "accounts/payment_history.h"

#include <cstdio>
#include <memory>

#include "resources/payment_history.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/sale_record.h"
#include "sale/sale.h"
#include "tender/payment_lines.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

CInvoiceDetail* PaymentHistoryWindow = nullptr;

namespace {

constexpr const char* kDashes = "-------------------------------\r\n";

// The format must take two strings, label then value; a line over 159 characters is cut.
std::string Labelled(int term, const std::string& value, const char* format) {
    char line[160];
    std::snprintf(line, sizeof line, format, TermTable.Term(term).c_str(), value.c_str());
    return line;
}

}  // namespace

std::string PaymentHistoryText(const CSaleRecord& sale) {
    std::string text;
    text += Labelled(50, FormatDateTime(sale.SaleTime, 0), "%12s %s\r\n");
    text += Labelled(57, FormatDateTime(sale.SaleTime, 3), "%12s %s\r\n");
    text += Labelled(8, TCDB.GetName(sale.Cashier), "%12s %s\r\n");
    text += Labelled(9, CustomerNameById(sale.Customer), "%12s %s\r\n");
    text += kDashes;
    // The balance from the payments as they stand, not as the sale last stored it.
    auto counted = std::make_unique<CSaleRecord>(sale);
    // Run on a copy, so the caller's sale keeps its stored balance.
    const float balance = counted->UpdateBalance();
    text += PaymentLinesText(sale.InvoiceNumber, sale.PaymentCount, sale.SlotPayment, true);
    text += kDashes;
    // Paid is derived: a total of 100.00 with a balance of 30.00 shows 70.00.
    text += Labelled(38, FormatNumber(sale.Total - balance), "%12s %7s\r\n");
    text += Labelled(53, FormatNumber(balance), "%12s %7s");
    return text;
}

CInvoiceDetail::CInvoiceDetail(CWnd* parent) : CDialog(IDD_PAYMENT_HISTORY, parent) {
    if (Create(IDD_PAYMENT_HISTORY, parent)) {
        ShowWindow(SW_SHOW);
        SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

BOOL CInvoiceDetail::OnInitDialog() {
    CDialog::OnInitDialog();
    Text.SubclassDlgItem(IDC_PH_TEXT, this);
    ShowInvoice(CurrentSale);
    Text.SetFocus();
    // Posted, not sent, so that PreTranslateMessage sees it once initialisation is over.
    PostMessage(kCaretToEndMessage);
    // FALSE keeps the focus just given to Text.
    return FALSE;
}

void CInvoiceDetail::ShowInvoice(const CSaleRecord& sale) { Text.SetWindowText(PaymentHistoryText(sale)); }

BOOL CInvoiceDetail::PreTranslateMessage(MSG* msg) {
    if (msg->message == kCaretToEndMessage && msg->hwnd == m_hWnd) {
        const int end = Text.GetWindowTextLength();
        Text.SetSel(end, end);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// The default handling would only hide a modeless dialog, so both ways of closing destroy it.
void CInvoiceDetail::OnOK() { DestroyWindow(); }
void CInvoiceDetail::OnCancel() { DestroyWindow(); }

// Deletes the object, so it must come from new and not be used afterwards.
void CInvoiceDetail::PostNcDestroy() {
    if (PaymentHistoryWindow == this) PaymentHistoryWindow = nullptr;
    delete this;
}

// The parent matters only when a new window is made.
CWnd* CreatePaymentHistoryWindow(CWnd* parent) {
    if (!PaymentHistoryWindow) PaymentHistoryWindow = new CInvoiceDetail(parent);
    return PaymentHistoryWindow;
}

void RefreshPaymentHistory() {
    if (PaymentHistoryWindow) PaymentHistoryWindow->ShowInvoice(CurrentSale);
}
