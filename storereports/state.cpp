/*
 * Zeroes the three busy flags, so no report job counts as running.
 */
#include "storereports/state.h"

#include "storereports/report_jobs.h"

void ResetStorereportsState() {
    TodaysSalesBusy = 0;
    SalesSummaryBusy = 0;
    InventoryReportBusy = 0;
}
