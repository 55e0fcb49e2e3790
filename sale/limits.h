#pragma once
// The customer's order and debt limits and the low-margin warning, which both the finish and
// the register's send stop at. Each shows its message (or asks) and returns false to stop.
#include "sale/sale.h"
#include "store/customers.h"

// A limit of 0.001 or less is none; a total of exactly the limit passes.
bool OrderLimitAccepted(const CCustomer& customer, double total);
// orderDebt is what the sale adds to the customer's current debt.
bool DebtLimitAccepted(const CCustomer& customer, double orderDebt);
// With the store's margin watch on, asks once for each used top line with a cost whose margin
// is below the warning percent, in slot order; any answer but Yes stops.
bool MarginsAccepted(const CSale& sale);
