/*
 * Turns a preset of the period prompt into a first and last day, and those days into exact start
 * and end moments using the store's day times. PresetDays deals in days and PeriodBounds then sets
 * the hours, so the time of day that a preset leaves in its results does not matter once they pass
 * through PeriodBounds.
 */
#include "reportview/date_range.h"

#include <algorithm>

#include "platform/format.h"
#include "terms/datetext.h"

namespace {

constexpr int kDateAndTimeWithSeconds = 4;

// Shifts the midnight of the day and puts the time back from its parts, so no arithmetic touches
// the time. A day without a date, or a result out of range, returns day unchanged.
CDateTime AddDays(CDateTime day, int days) {
    CDateTime::Parts p;
    if (!day.GetParts(p)) return day;
    const CDateTime midnight = CDateTime::FromParts(p.Year, p.Month, p.Day);
    CDateTime moved{midnight.Value + days, CDateTime::valid};
    CDateTime::Parts q;
    if (!moved.GetParts(q)) return day;
    return CDateTime::FromParts(q.Year, q.Month, q.Day, p.Hour, p.Minute, p.Second);
}

// Tries 31, 30 and 29 until one makes a valid date, which leaves leap years to CDateTime.
int DaysInMonth(int year, int month) {
    for (int day = 31; day > 28; --day)
        if (CDateTime::FromParts(year, month, day).IsValid()) return day;
    return 28;
}

// The day of day at hour:minute:second; day itself when it holds no date.
CDateTime DayAt(CDateTime day, int hour, int minute, int second) {
    CDateTime::Parts p;
    if (!day.GetParts(p)) return day;
    return CDateTime::FromParts(p.Year, p.Month, p.Day, hour, minute, second);
}

}  // namespace

CDateTime LastReportDay() { return CDateTime::FromParts(2999, 12, 31, 23, 59, 59); }

void PresetDays(int preset, CDateTime today, CDateTime firstSales, CDateTime& first, CDateTime& last) {
    CDateTime::Parts p;
    today.GetParts(p);
    switch (preset) {
    case kPresetToday: first = last = today; break;
    case kPresetYesterday: first = last = AddDays(today, -1); break;
    case kPresetLast7Days:
        // Today counts as one of the seven: on the 10th the range is the 4th to the 10th.
        first = AddDays(today, -6);
        last = today;
        break;
    case kPresetLast30Days:
        first = AddDays(today, -29);
        last = today;
        break;
    case kPresetThisMonth:
        first = CDateTime::FromParts(p.Year, p.Month, 1);
        last = CDateTime::FromParts(p.Year, p.Month, DaysInMonth(p.Year, p.Month));
        break;
    case kPresetThisYear:
        first = CDateTime::FromParts(p.Year, 1, 1);
        last = CDateTime::FromParts(p.Year, 12, 31);
        break;
    default:
        // Reached by kPresetAllDates and by any value that is no preset.
        first = firstSales;
        last = LastReportDay();
        break;
    }
}

void PeriodBounds(CDateTime firstDay, CDateTime lastDay, CDateTime startOfDay, CDateTime endOfDay, CDateTime& from,
                  CDateTime& to) {
    // With a start of 4:00 and an end of 3:59, 240 minutes exceed 239, so the end moves to 3:59:59
    // of the next day.
    CDateTime::Parts start, end;
    startOfDay.GetParts(start);
    endOfDay.GetParts(end);
    from = DayAt(firstDay, std::max(0, start.Hour), std::max(0, start.Minute), 0);
    // A negative hour or minute counts as missing and gives the widest day, 0:00:00 to 23:59:59.
    to = DayAt(lastDay, end.Hour < 0 ? 23 : end.Hour, end.Minute < 0 ? 59 : end.Minute, 59);
    // A business day that ends after midnight ends on the next day.
    if (start.Hour >= 0 && end.Hour >= 0 && start.Hour * 60 + start.Minute > end.Hour * 60 + end.Minute) to = AddDays(to, 1);
}

std::string PeriodText(CDateTime from, CDateTime to) {
    return StrFormatStrStr("%s - %s", FormatDateTime(from, kDateAndTimeWithSeconds),
                           FormatDateTime(to, kDateAndTimeWithSeconds));
}
