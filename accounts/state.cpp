#include "accounts/state.h"

#include "accounts/customer_accounts.h"
#include "accounts/pay_make.h"
#include "accounts/payment_history.h"
#include "accounts/report_view.h"

void ResetAccountsState() {
    RunPayMake = RunAdvancedPayment;
    SetAccountsReportView({});
    PaymentHistoryWindow = nullptr;
}
