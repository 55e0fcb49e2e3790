// Stand-ins for accounts steps that are not built yet; each is replaced where it is built.
#include "accounts/reports.h"
#include "platform/msgbox.h"

void ReportChartOfAccounts() { AfxMessageBox("This report is not available yet."); }
