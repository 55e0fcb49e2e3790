#pragma once
// The receivables services that the customer list hands its Payments commands to: the statements
// and balances (accounts/statements.h) and the payment activity. An entry is null while its
// service is not in the program; what calls it is greyed until then.
#include <cstdint>
#include <vector>

#include "accounts/statements.h"

// "Advanced Payment Window" for one customer, modal.
extern void (*RunPayMake)(uint16_t customer);
// "Payment Activity", modal: the payments of invoice filter, or every payment for a negative one.
void RunPayMade(int32_t filter);
