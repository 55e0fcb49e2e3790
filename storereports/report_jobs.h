#pragma once
// The remote store's three scheduled report jobs: each builds its report file and sends it to
// the server. Each runs on a worker thread, takes one argument it does not use and clears its
// busy flag when it ends; the scheduler sets the flag before it starts the thread.
#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> TodaysSalesBusy;
extern std::atomic<int32_t> SalesSummaryBusy;
extern std::atomic<int32_t> InventoryReportBusy;

unsigned SendSalesReport(void* unused);
unsigned SendSummaryReport(void* unused);
unsigned SendInventoryReport(void* unused);
