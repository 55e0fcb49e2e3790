#include "accounts/state.h"

#include "accounts/payments.h"

void ResetAccountsState() { SetPaymentShare(nullptr); }
