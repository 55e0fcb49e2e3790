/*
 * Shows the stored sales and payment points next to the number of records in each file, with the
 * customer and product counts below. Reset takes both points back to 0, advances them again and
 * refills the same fields through ShowPoints.
 */
#include "app/optimize_dlg.h"

#include "accounts/payments.h"
#include "app/common.h"
#include "platform/file.h"
#include "resources/optimize.h"
#include "sale/sale.h"
#include "sale/stale.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/products.h"

BEGIN_MESSAGE_MAP(COptimizeDlg, CDialog)
    ON_BN_CLICKED(IDC_OPTIMIZE_RESET, OnReset)
END_MESSAGE_MAP()

COptimizeDlg::COptimizeDlg(CWnd* parent) : CDialog(IDD_OPTIMIZE, parent) {}

BOOL COptimizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Head.Load();
    ShowPoints();
    return TRUE;
}

void COptimizeDlg::ShowPoints() {
    COptSales sales;
    sales.Read();
    SetDlgItemText(IDC_OPTIMIZE_SALES_POINT, StrFormatInt("%i", sales.Record.Point));
    CFile invoices;
    int32_t invoiceCount = 0;
    // Zero means the file was opened. If it was not, the "Out of" text keeps what it showed
    // before.
    if (CSale::OpenInvoices(invoices, invoiceCount, OpenFlags::ReadShared) == 0) {
        invoices.Close();
        SetDlgItemText(IDC_OPTIMIZE_SALES_COUNT, StrFormatInt("Out of %i", invoiceCount));
    }

    COptPay pay;
    pay.Read();
    SetDlgItemText(IDC_OPTIMIZE_PAY_POINT, StrFormatInt("%i", pay.Record.Point));
    CPaymentFile payments;
    if (payments.Open(OpenFlags::ReadShared) == 0) {
        SetDlgItemText(IDC_OPTIMIZE_PAY_COUNT, StrFormatInt("Out of %i", payments.Count()));
        payments.Close();
    }

    uint16_t customers = 0;
    {
        // The lock covers only the copying of the count and is released before the control is
        // updated.
        std::lock_guard lock(CustomerIndexMutex);
        customers = CustomerIndex.Count;
    }
    SetDlgItemText(IDC_OPTIMIZE_CUSTOMERS, StrFormatWord("Customers:  %u", customers));
    uint16_t products = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        products = ProductIndex.Count;
    }
    SetDlgItemText(IDC_OPTIMIZE_PRODUCTS, StrFormatWord("Products:  %u", products));
}

// Each point is lowered before its own Advance, and ShowPoints comes last because it reads both
// points afresh.
void COptimizeDlg::OnReset() {
    CWaitCursor wait;
    CloseStaleEmptySales();
    COptSales::Lower(0);
    COptSales::Advance();
    COptPay::Lower(0);
    COptPay::Advance();
    ShowPoints();
}
