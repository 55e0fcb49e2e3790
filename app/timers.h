#pragma once
// The scheduled work of register 1, armed on the main window from the times in Head; each
// callback arms its timer again. A failed set-up shows "No timer is available".
#include <cstdint>

#include "platform/datetime.h"
#include "platform/wintypes.h"

constexpr UINT kProductUpdateTimer = 1235;
constexpr UINT kTodaySalesTimer = 1236;
constexpr UINT kSalesSummaryTimer = 1237;
constexpr UINT kInventoryReportTimer = 1238;
constexpr UINT kEmailReportsTimer = 1239;
constexpr UINT kTrackTimer = 1240;

void ScheduleProductUpdateTimer();
void ScheduleTodaySalesTimer();
void ScheduleSalesSummaryTimer();
void ScheduleInventoryReportTimer();
// The e-mailed reports, for today unless nextDay is set.
void ScheduleEmailReportsTimer(bool nextDay = false);
void ScheduleTrackTimer();

// The callbacks, on the user-interface thread; false for a timer that is not one of these.
bool OnScheduledTimer(UINT_PTR id);
void OnProductUpdateTimer();
void OnTodaySalesTimer();
void OnSalesSummaryTimer();
void OnInventoryReportTimer();
void OnEmailReportsTimer();
void OnTrackTimer();

// Waits for the scheduled transfers still running; the main window calls it before it closes.
void JoinScheduledJobs();

// The schedule's arithmetic, apart from any window.
// Whole minutes from one date-time to another, half a second rounding away from zero.
int SpanMinutes(CDateTime from, CDateTime to);
// The timer interval of a due time in minutes.
UINT TimerInterval(int minutes);
// Whether the weekday of now is ticked (bit 0 Sunday ... bit 6 Saturday).
bool IsScheduledDay(uint8_t days, CDateTime now);
// Minutes to the next run of a periodic job: one period after its last run, raised to 1, kept
// inside the day's window (whose bounds take the date of now), else 5.
int PeriodicDueMinutes(CDateTime now, int every, CDateTime last, CDateTime from, CDateTime to);
// Minutes to the next run of a daily job at the hour and minute of at: today's, or tomorrow's
// once that is past or when nextDay is set; below 1 it is 5.
int DailyDueMinutes(CDateTime now, CDateTime at, bool nextDay);
// Whether the tracking data is old enough (15 minutes or more, or never worked out) to redo.
bool TrackDataStale(CDateTime now, CDateTime last);
