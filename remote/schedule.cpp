/*
 * Moves the stored report times to the current day, keeping their hour and minute. The form
 * without arguments locks HeadMutex and works on Head; the other takes no lock and leaves that to
 * its caller.
 */
#include "remote/schedule.h"

#include <mutex>
#include <utility>

#include "store/head.h"

CDateTime OnDayAt(CDateTime day, CDateTime time) {
    CDateTime::Parts date, clock;
    if (!day.GetParts(date) || !time.GetParts(clock)) return CDateTime::Invalid();
    return CDateTime::FromParts(date.Year, date.Month, date.Day, clock.Hour, clock.Minute, 0);
}

void UpdateReportSchedule(CHead& head, CDateTime now) {
    // The values compared include the date, so the bounds compare as clock times only when both
    // lie on one day.
    if (head.ScheduleWindowFrom.Value > head.ScheduleWindowTo.Value)
        std::swap(head.ScheduleWindowFrom, head.ScheduleWindowTo);
    for (CDateTime* time : {&head.ScheduleWindowFrom, &head.ScheduleWindowTo, &head.SalesSummaryTime,
                            &head.EmailReportsTime}) {
        // A stored time that is no date at all is left for the settings window to mend.
        const CDateTime moved = OnDayAt(now, *time);
        if (moved.IsValid()) *time = moved;
    }
}

void UpdateReportSchedule() {
    std::lock_guard lock(HeadMutex);
    UpdateReportSchedule(Head, CDateTime::Now());
}
