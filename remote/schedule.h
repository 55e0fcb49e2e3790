#pragma once
// The stored times of the multi-store exchange's scheduled reports, moved to today at start-up.
void UpdateReportSchedule();
