#pragma once
// The reports by product grouping: one category's or one supplier's products, and the summaries
// by category, department and supplier with their charts. The fields routines build what the
// report shows from a period (and a party); the Report* builders ask for those first.
#include <string>

#include "platform/datetime.h"
#include "reports/product_sums.h"
#include "reportview/report_frame.h"

struct CChartTable;

// Category > Sales By Product and Supplier > Sales By Product: a row for every product of the
// party, sold or not, and the totals. False when there is nothing to show (no supplier named,
// memory short), the message shown.
[[nodiscard]] bool CategoryByProductFields(CDateTime from, CDateTime to, const std::string& category,
                                           CReportFields& fields);
[[nodiscard]] bool SupplierByProductFields(CDateTime from, CDateTime to, const std::string& supplier,
                                           CReportFields& fields);

// The summaries: a block of figures and a chart entry for every entry of the category,
// department or supplier list, then each entry's share of the list amounts. sums are allocated
// and zeroed by the caller; chart is cleared and filled, and fields point at it.
void CategorySalesFields(CDateTime from, CDateTime to, CProductSums& sums, CChartTable& chart, CReportFields& fields);
void DeptSalesFields(CDateTime from, CDateTime to, CProductSums& sums, CChartTable& chart, CReportFields& fields);
void SupplierSalesFields(CDateTime from, CDateTime to, CProductSums& sums, CChartTable& chart, CReportFields& fields);

// The Report Center's department summary.
void ReportDeptSales();
