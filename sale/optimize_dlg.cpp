/*
 * Fills the window through ShowPoints, once when it opens and again after a reset, each time from
 * numbers read afresh. The counts of invoices and payments can be absent from those numbers, and
 * then only the points themselves are updated.
 */
#include "sale/optimize_dlg.h"

#include "platform/format.h"
#include "resources/optimize.h"
#include "sale/stale.h"
#include "store/head.h"
#include "store/optimize.h"

BEGIN_MESSAGE_MAP(COptimizeDlg, CDialog)
    ON_BN_CLICKED(IDC_OPTIMIZE_RESET, OnReset)
END_MESSAGE_MAP()

COptimizeDlg::COptimizeDlg(CWnd* parent) : CDialog(IDD_OPTIMIZE, parent) {}

BOOL COptimizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)Head.Load();  // unread settings keep the copy in memory
    ShowPoints();
    return TRUE;
}

void COptimizeDlg::ShowPoints() {
    const COptimizeNumbers numbers = ReadOptimizeNumbers();
    SetDlgItemText(IDC_OPTIMIZE_SALES_POINT, StrFormatInt("%i", numbers.SalesPoint));
    // A file that could not be opened leaves its count as it was.
    if (numbers.InvoiceCount) SetDlgItemText(IDC_OPTIMIZE_SALES_COUNT, StrFormatInt("Out of %i", *numbers.InvoiceCount));
    SetDlgItemText(IDC_OPTIMIZE_PAY_POINT, StrFormatInt("%i", numbers.PayPoint));
    if (numbers.PaymentCount) SetDlgItemText(IDC_OPTIMIZE_PAY_COUNT, StrFormatInt("Out of %i", *numbers.PaymentCount));
    SetDlgItemText(IDC_OPTIMIZE_CUSTOMERS, StrFormatWord("Customers:  %u", numbers.Customers));
    SetDlgItemText(IDC_OPTIMIZE_PRODUCTS, StrFormatWord("Products:  %u", numbers.Products));
}

void COptimizeDlg::OnReset() {
    CWaitCursor wait;
    // Stale empty sales are closed before the scan, so that it finds them closed. Each point has
    // to be lowered to 0 before Advance, or the scan would not begin at the start.
    CloseStaleEmptySales();
    COptSales::Lower(0);
    COptSales::Advance();
    COptPay::Lower(0);
    COptPay::Advance();
    ShowPoints();
}
