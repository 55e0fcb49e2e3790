#pragma once
// The period totals of the Sales menu: the finished sales of a calendar period or of a range,
// summed from the invoice headers alone, for the sales totals window.
#include <optional>

#include "platform/datetime.h"
#include "reports/reports.h"

// The sums of the finished sales of the period of kind (kPeriodDay .. kPeriodYear) that holds
// date; a kind outside them, or a date that is not valid, matches no sale. Nothing when
// "Invoices" cannot be opened.
std::optional<CSalesTotalsFigures> SumSalesPeriod(CDateTime date, int kind);
// The sums of the finished sales dated from..to, both included.
std::optional<CSalesTotalsFigures> SumSalesRange(CDateTime from, CDateTime to);
