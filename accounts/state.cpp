#include "accounts/state.h"

#include "accounts/dues.h"

void ResetAccountsState() {
    RunOverdueInvoices = nullptr;
    RunUnpaidInvoices = nullptr;
    ShowStatement = nullptr;
}
