#include "sale/state.h"

#include "input/prompts.h"
#include "print/printjobs.h"
#include "print/product_labels.h"
#include "sale/add_item.h"
#include "sale/pay_add.h"
#include "sale/sale.h"
#include "sale/sales_export.h"
#include "sale/shell.h"
#include "sale/tendered_sale.h"
#include "sale/totals.h"
#include "store/activitylog.h"
#include "store/server_search.h"
#include "tender/pay_type_select.h"
#include "tender/payments.h"
#include "tender/tender_windows.h"

bool HourlyReportsClaimed = false;

void ResetSaleState() {
    CurrentSale = CSale();
    LastRentFrom = CDateTime::Invalid();
    LastRentTo = CDateTime::Invalid();
    CurrentSeat = 0;
    HourlyReportsClaimed = false;
    SaleShell() = CSaleShell();
    SetModifierChoice({});
    ExportSalesIif = nullptr;
}

void InstallSaleServices() {
    // Totalled again once the tables of a newly connected data folder are loaded.
    AddFolderReload(1, [] { CurrentSale.CalcTotals(); });
    // A payment posted for the current sale takes its share of the sale's taxes.
    SetPaymentShare([](CPayment& payment) {
        if (payment.InvoiceNumber == CurrentSale.InvoiceNumber) ApportionToPayment(CurrentSale, payment);
    });
    // Activity entries name the sale the register is on.
    SetActivityInvoiceSource([] { return CurrentSale.InvoiceNumber; });
    SetActivityCashierSource([] { return CurrentSale.Cashier; });
    // The tender window tenders the current sale.
    SetTenderedSale(&CurrentTenderedSale());
    // A part payment is taken in "Payment Method".
    SetTenderWindows(&SaleTenderWindows());
    // The print-on-printer commands print the current sale's receipt.
    SetCurrentReceipt({[] {
                           if (!CurrentSale.HasItemsToPrint()) return false;
                           BringSaleUpToDate(CurrentSale);
                           return true;
                       },
                       [] { CurrentSale.PrintReceipt(); }});
    // Product label jobs ask their copies and format with the shell's prompts.
    SetProductLabelPrompt([](int32_t& copies, int16_t& format) {
        copies = AskNumber(999, 1, "Enter number of copies:", 1, 1);
        return AskLabelFormat(format);
    });
}
