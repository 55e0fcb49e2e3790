#pragma once
// The one way the tender changes what a customer owes. The pay types themselves are the
// payment record's (store/payments.h).
#include <cstdint>

#include "sale/totals.h"
#include "store/payments.h"

class CCustomer;

// Adds the amount to what the customer owes: stored at once (re-read inside the store's lock),
// and the record read back into customer. A sale without a stored customer changes only the
// copy.
void StoreDebtChange(CCustomer& customer, float amount);
