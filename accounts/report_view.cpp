/*
 * Forwards each report request to the function pointer held in View; a null pointer gives a
 * message or a false result instead of a call.
 */
#include "accounts/report_view.h"

#include "platform/msgbox.h"

namespace {

CAccountsReportView View;

void NotAvailable() { AfxMessageBox("This report is not available yet."); }

}  // namespace

void SetAccountsReportView(const CAccountsReportView& view) { View = view; }

void ShowAccountsReport(const CAccountsReport& report) {
    if (View.Show) View.Show(report);
    else NotAvailable();
}

bool AskAccountsDateRange(CDateTime& from, CDateTime& to) {
    if (View.AskDateRange) return View.AskDateRange(from, to);
    NotAvailable();
    return false;
}

// A null finder gives false without a message and leaves customer unchanged.
bool PickAccountsCustomer(uint16_t& customer) { return View.PickCustomer && View.PickCustomer(customer); }

void PrintAccountsReport(const CAccountsReport& report) {
    if (View.Print) View.Print(report);
    else NotAvailable();
}
