#pragma once
// Sales > Taxes && Payments: the reconciliation's tax breakout of a period.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/datetime.h"
#include "reportview/report_frame.h"

struct CChartTable;

// The reconciliation's sales and payments text of a period for a drawer, from invoice
// firstInvoice on, with the sections the store settings' report options choose. The
// reconciliation lies above the reports: the shell gives this at start; until then (and after
// an empty one) the text is empty.
using DrawerReportSource =
    std::function<std::string(CDateTime from, CDateTime to, int32_t firstInvoice, uint8_t drawer)>;
void SetDrawerReportSource(DrawerReportSource source);

// The tax report's fields: the store heading in the title, the reconciliation's "Tax Details"
// alone as the body, whatever the report options hold; the options are as they were after.
// chart is cleared (the report has none) and fields point at it.
void TaxReportFields(CDateTime from, CDateTime to, CChartTable& chart, CReportFields& fields);
