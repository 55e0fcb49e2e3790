#include "accounts/state.h"

#include "accounts/dues.h"
#include "tender/payments.h"

void ResetAccountsState() {
    SetPaymentShare(nullptr);
    RunOverdueInvoices = nullptr;
    RunUnpaidInvoices = nullptr;
    ShowStatement = nullptr;
}
