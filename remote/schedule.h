#pragma once
// The stored times of the multi-store exchange's scheduled reports.
#include "platform/datetime.h"

class CHead;

// Puts the daily window in order (start before end) and gives the window's bounds and the
// times of the sales summary and the e-mailed reports the date of now, keeping hour and
// minute; in memory. The first form works on Head with the current time.
void UpdateReportSchedule();
void UpdateReportSchedule(CHead& head, CDateTime now);

// The date of day at the hour and minute of time, second 0.
CDateTime OnDayAt(CDateTime day, CDateTime time);
