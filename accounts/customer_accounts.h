#pragma once
// The receivables services that the customer list hands its Payments commands to. An entry is
// null while its service is not in the program; what calls it is greyed until then. The
// customer's statement is ShowStatement (accounts/dues.h).
#include <cstdint>
#include <vector>

// "Advanced Payment Window" for one customer, modal.
extern void (*RunPayMake)(uint16_t customer);
// "Payment Activity", modal; customer -1 lists every customer's payments.
extern void (*RunPayMade)(int32_t customer);
// The payments of one customer in the report viewer.
extern void (*ReportCustomerPayments)(uint16_t customer);
// The sales that still carry a balance, in the report viewer.
extern void (*BalanceReport)();
// Printed statements of these customers, in this order.
extern void (*StatementPrint)(const std::vector<uint16_t>& customers);
// The customer's balance as the invoices and payments give it.
extern float (*RecalcCustomerBalance)(uint16_t customer);
