#pragma once
// The receivables windows that the sale windows open. The customer's statement is StatementText
// (accounts/statements.h).
#include <cstdint>

// "Overdue Invoices" and "Unpaid Invoices", modal (accounts/pay_due.h).
void RunOverdueInvoices();
void RunUnpaidInvoices();
