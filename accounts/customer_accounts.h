#pragma once
// The receivables services that the customer list hands its Payments commands to: the statements
// and balances (accounts/statements.h) and the payment activity; the account window itself is
// accounts/pay_make.h.
#include <cstdint>
#include <vector>

#include "accounts/statements.h"

// "Payment Activity", modal: the payments of invoice filter, or every payment for a negative one.
void RunPayMade(int32_t filter);
