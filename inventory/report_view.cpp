/*
 * Forwards each stock report, printout and prompt to its function pointer in the one shared View.
 * Each pointer is tested on its own, so a partly filled view works; a prompt without one returns
 * false and leaves its argument untouched.
 */
#include "inventory/report_view.h"

#include "platform/msgbox.h"

namespace {

CStockReportView View;

void NotAvailable() { AfxMessageBox("This report is not available yet."); }

}  // namespace

void SetStockReportView(const CStockReportView& view) { View = view; }

void ShowStockReport(const CStockReport& report) {
    if (View.Show) View.Show(report);
    else NotAvailable();
}

bool AskStockDateRange(CDateTime& from, CDateTime& to) {
    if (View.AskDateRange) return View.AskDateRange(from, to);
    NotAvailable();
    return false;
}

void PrintStockList(const CStockPrint& print) {
    if (View.Print) View.Print(print);
    else NotAvailable();
}

bool AskStockSupplier(uint8_t& supplier) {
    if (View.AskSupplier) return View.AskSupplier(supplier);
    NotAvailable();
    return false;
}
