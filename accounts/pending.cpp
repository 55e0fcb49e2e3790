// Stand-ins for accounts steps that are not built yet; each is replaced where it is built.
#include "accounts/customer_accounts.h"
#include "accounts/pay_make.h"
#include "accounts/reports.h"
#include "platform/msgbox.h"

void ReportChartOfAccounts() { AfxMessageBox("This report is not available yet."); }

// The advanced payment window is not built: it says so and takes nothing.
void RunAdvancedPayment(uint16_t) { AfxMessageBox("This is not available yet."); }

void (*RunPayMake)(uint16_t) = nullptr;
