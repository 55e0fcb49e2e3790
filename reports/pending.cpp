// Stand-ins for sales reports that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "reports/reports.h"
#include "reports/summary.h"

namespace {
void NotAvailable() { AfxMessageBox("This report is not available yet."); }
}  // namespace

void ReportSerialNumbers() { NotAvailable(); }
void ReportReturnedItems() { NotAvailable(); }
void ReportSalesSummary() { NotAvailable(); }

