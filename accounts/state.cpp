#include "accounts/state.h"

#include "accounts/payment_history.h"
#include "accounts/report_view.h"

void ResetAccountsState() {
    SetAccountsReportView({});
    PaymentHistoryWindow = nullptr;
}
