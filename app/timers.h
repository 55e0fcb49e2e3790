#pragma once
// The scheduled work of register 1, armed on the main window from the times in Head; each
// callback arms its timer again. A failed set-up shows "No timer is available".
void ScheduleProductUpdateTimer();
void ScheduleTodaySalesTimer();
void ScheduleSalesSummaryTimer();
void ScheduleInventoryReportTimer();
// The e-mailed reports, for today.
void ScheduleEmailReportsTimer();
void ScheduleTrackTimer();
