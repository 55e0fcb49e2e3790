/*
 * Clears PaymentHistoryWindow, so that it refers to no window.
 */
#include "accounts/state.h"

#include "accounts/payment_history.h"

void ResetAccountsState() {
    PaymentHistoryWindow = nullptr;
}
