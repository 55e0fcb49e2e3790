/*
 * Packs each report's builder, file paths, names and busy flag into one job for SendReport and
 * returns its result. The jobs share no flag, so one running report does not mark another as busy.
 */
#include "storereports/report_jobs.h"

#include "remote/paths.h"
#include "remote/transfers.h"
#include "storereports/report_files.h"

std::atomic<int32_t> TodaysSalesBusy{0};
std::atomic<int32_t> SalesSummaryBusy{0};
std::atomic<int32_t> InventoryReportBusy{0};

unsigned SendSalesReport(void*) {
    return SendReport({WriteTodaySalesFile, TodaySalesFileLocal, TodaySalesFileRemote, "QReport", "QReport",
                       &TodaysSalesBusy});
}

unsigned SendSummaryReport(void*) {
    return SendReport({WriteDailySalesFile, DailySalesFileLocal, DailySalesFileRemote, "Sales Summary",
                       "Sales Summary", &SalesSummaryBusy});
}

unsigned SendInventoryReport(void*) {
    return SendReport({WriteInventoryFile, InventoryFileLocal, InventoryFileRemote, "Inventory", "Send Inventory",
                       &InventoryReportBusy});
}
