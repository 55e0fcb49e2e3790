#pragma once
// Sales > Sales Summary: a row per day of a period with its sales, gross, discount, taxes,
// handling, total, net, average and gift cards sold, the period's totals, and the payments
// received in the period by pay type.
#include "platform/datetime.h"
#include "reportview/report_frame.h"

// The summary of from..to as it stands at now; an end after now is cut to now, and the title
// says so. Without "Invoices" only the payments are there; without "Payments" their total is 0.
void SalesSummaryFields(CDateTime from, CDateTime to, CDateTime now, CReportFields& fields);
