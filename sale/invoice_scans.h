#pragma once
// The date searches of the reports over "Invoices". Both read the headers in turn (there is no
// index by date) and compare valid dates only: an invoice whose sale time is not valid is
// neither before nor after any date.
#include <cstdint>

#include "platform/datetime.h"

// The first invoice whose sale time is at or after date; the count when there is none; 0
// when "Invoices" cannot be opened.
int32_t FindInvoiceByDateLinear(const CDateTime& date);
// The last invoice from start on whose sale time is at or before date (invoices need not be
// in date order, so every one is read); start when none is; count - 1 when start is at or
// beyond the count; start when "Invoices" cannot be opened. Shows the progress window.
int32_t ScanInvoicesForReport(const CDateTime& date, int32_t start);
