#pragma once
// The receivables windows that the sale windows open. An entry is null while its window is not
// in the program; what opens it is greyed until then. The customer's statement is StatementText
// (accounts/statements.h).
#include <cstdint>

// "Overdue Invoices" and "Unpaid Invoices", modal.
extern void (*RunOverdueInvoices)();
extern void (*RunUnpaidInvoices)();
