#include "accounts/state.h"

#include "accounts/customer_accounts.h"
#include "accounts/dues.h"

void ResetAccountsState() {
    RunOverdueInvoices = nullptr;
    RunUnpaidInvoices = nullptr;
    ShowStatement = nullptr;
    RunPayMake = nullptr;
    RunPayMade = nullptr;
    ReportCustomerPayments = nullptr;
    BalanceReport = nullptr;
    StatementPrint = nullptr;
    RecalcCustomerBalance = nullptr;
}
