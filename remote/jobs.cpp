#include "remote/jobs.h"

std::atomic<int32_t> ProductUpdateBusy{0};
std::atomic<int32_t> TodaysSalesBusy{0};
std::atomic<int32_t> SalesSummaryBusy{0};
std::atomic<int32_t> InventoryReportBusy{0};
CWnd* TransferStatusWindow = nullptr;
