#include "reports/state.h"

#include "reports/report_frame.h"
#include "reports/taxes.h"

void ResetReportsState() {
    SetReportWindow(nullptr);
    SetDrawerReportSource(nullptr);
}
