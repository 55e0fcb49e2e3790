// Stand-ins for accounts steps that are not built yet; each is replaced where it is built.
#include "accounts/customer_accounts.h"
#include "accounts/dues.h"
#include "accounts/pay_make.h"
#include "accounts/payment_history.h"
#include "accounts/reports.h"
#include "platform/msgbox.h"

void ReportChartOfAccounts() { AfxMessageBox("This report is not available yet."); }

// The advanced payment window: takes nothing.
void RunAdvancedPayment(uint16_t) {}

void (*RunOverdueInvoices)() = nullptr;
void (*RunUnpaidInvoices)() = nullptr;
void (*ShowStatement)(uint16_t) = nullptr;
void (*RunPayMake)(uint16_t) = nullptr;
void (*RunPayMade)(int32_t) = nullptr;
void (*ReportCustomerPayments)(uint16_t) = nullptr;
void (*BalanceReport)() = nullptr;
void (*StatementPrint)(const std::vector<uint16_t>&) = nullptr;
float (*RecalcCustomerBalance)(uint16_t) = nullptr;

// The payment history window is not built.
CWnd* CreatePaymentHistoryWindow(CWnd*) { return nullptr; }
