#pragma once
// The customer's order and debt limits and the low-margin warning, which both the finish and
// the register's send stop at. Each shows its message (or asks) and returns false to stop.
#include "sale/sale.h"
#include "store/customers.h"

// The finish and the send word their checks each in its own way: the finish states the
// "Order Debt" and picks and names a line by its item number, the send states the "Order
// Total" and picks and names a line by its description.

// A limit of 0.001 or less is none; a total of exactly the limit passes.
bool OrderLimitAccepted(const CCustomer& customer, double total);
// orderDebt is what the sale adds to the customer's current debt; the message shows it on a
// line of orderLabel.
bool DebtLimitAccepted(const CCustomer& customer, double orderDebt, const char* orderLabel);
// The line field a margin warning picks its lines by (those where it is not empty) and names
// them with.
enum class MarginLines { ByItemNumber, ByDescription };
// With the store's margin watch on, asks once for each picked top line with a cost whose
// margin is below the warning percent, in slot order; any answer but Yes stops.
bool MarginsAccepted(const CSale& sale, MarginLines lines);
