#include "remote/state.h"

#include "remote/jobs.h"
#include "remote/report_files.h"
#include "remote/settings_multi.h"

void ResetRemoteState() {
    ProductUpdateBusy = 0;
    TodaysSalesBusy = 0;
    SalesSummaryBusy = 0;
    InventoryReportBusy = 0;
    SetStoreReportSource({});
    SetScheduleRearm({});
}
