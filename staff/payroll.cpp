/*
 * Works out labor cost from the time-card log and the employee table. Hourly punches are priced
 * one by one through WorkedMinutes and Cost, while weekly salaries come from the employee table.
 * Sums stay unrounded until ToCents turns them into money. The public functions hold TCDBMutex for
 * their whole run, because the table is read while the log is scanned; only PayrollStatus reloads
 * the table first.
 */
#include "staff/payroll.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/datetime.h"
#include "platform/file.h"
#include "store/employees.h"
#include "store/localset.h"
#include "staff/punch_scan.h"
#include "store/timecard.h"
#include "terms/numbers.h"

namespace {

// The whole minutes of a punch: closed from punch-in to punch-out, open up to now; 0 when a
// time it needs is not valid.
int64_t WorkedMinutes(const CPunch& punch, int64_t now) {
    if (!punch.PunchIn.IsValid()) return 0;
    // State 1 is a punch still open: it has no punch-out yet, so its time runs up to now.
    if (punch.State == 1) {
        int64_t start = 0;
        if (!InstantFromLocal(punch.PunchIn, (punch.SecondPass & kPunchInSecondPass) != 0, start)) return 0;
        // Whole minutes only: 119 seconds count as 1.
        return (now - start) / 60;
    }
    if (!punch.PunchOut.IsValid()) return 0;
    return ElapsedSeconds(punch.PunchIn, (punch.SecondPass & kPunchInSecondPass) != 0, punch.PunchOut,
                          (punch.SecondPass & kPunchOutSecondPass) != 0) /
           60;
}

// For example, 90 minutes at 12.00 cost 1.5 × 12.00 = 18.00.
double Cost(int64_t minutes, float rate) { return static_cast<double>(minutes) / 60.0 * static_cast<double>(rate); }

// A sum of costs to six decimals, then to cents.
double ToCents(double sum) { return std::round(std::round(sum * 1e6) / 1e6 * 100.0) / 100.0; }

// The first job slot alone decides this, and its PayRate is then the weekly salary.
bool Salaried(const CEmployee& e) { return e.WeeklySalary[0] == 1; }
bool Working(const CEmployee& e) { return e.GetJobType() > kJobStatusInactive; }

}  // namespace

CPayrollStatus PayrollStatus() {
    CPayrollStatus status;
    std::lock_guard lock(TCDBMutex);
    TCDB.Load();
    const int employees = TCDB.EmployeeCount;
    struct Sums {
        int64_t Minutes = 0;
        double Week = 0, Today = 0;
        bool Now = false;
    };
    std::vector<Sums> sums(static_cast<size_t>(employees));
    for (int i = 0; i < employees; ++i) {
        const CEmployee& e = TCDB.Employees[i];
        // Counted before the log is read, so the number of working employees is there even when
        // the log does not open.
        sums[static_cast<size_t>(i)].Now = e.GetJobType() > kJobStatusInactive && e.ClockedIn != 0;
        if (sums[static_cast<size_t>(i)].Now) ++status.Working;
    }
    // Taken once, so every open punch ends at the same instant and the day and week limits agree
    // with it.
    const int64_t nowInstant = ClockNow();
    const CDateTime now = LocalFromInstant(nowInstant);
    CDateTime weekStart = now.DateOnly();
    // Goes back a day at a time to the first day of the week: with today as day 3 and the week
    // starting on day 1, it steps back twice. The % 7 turns a setting of 7 into day 0.
    for (int step = 0; step < 7; ++step) {
        CDateTime::Parts p;
        weekStart.GetParts(p);
        if (p.DayOfWeek == TCDB.FirstDayOfWeek % 7) break;
        weekStart.Value -= 1;
    }
    const int64_t first = WallSeconds(weekStart);
    // The last second still inside the week, as the range includes both ends.
    const int64_t last = first + 7 * 86400 - 1;
    const int64_t todayFirst = WallSeconds(now.DateOnly());
    const CWallRange thisWeek(first, last);
    // Only the end of the log is read, the last 470 records for 10 employees; this relies on the
    // week's punches lying there.
    const bool read = ScanPunches(42 * int64_t{employees} + 50, &thisWeek, [&](uint32_t, const CPunch& punch) {
        // The scan drops only punches surely outside the week, so Holds makes the exact test here.
        if (punch.WeeklySalary != 0 || !punch.PunchIn.IsValid() || !thisWeek.Holds(punch.PunchIn)) return;
        const int64_t start = WallSeconds(punch.PunchIn);
        const int i = TCDB.GetIndex(punch.EmployeeId);
        if (i < 0) return;
        const int64_t minutes = WorkedMinutes(punch, nowInstant);
        Sums& s = sums[static_cast<size_t>(i)];
        s.Minutes += minutes;
        s.Week += Cost(minutes, punch.PayRate);
        if (start >= todayFirst && start < todayFirst + 86400) s.Today += Cost(minutes, punch.PayRate);
    });
    if (!read) return status;
    status.LogRead = true;
    double today = 0, week = 0;
    // Backwards, so the last employee of the table gets the first row.
    for (int i = employees - 1; i >= 0; --i) {
        const CEmployee& e = TCDB.Employees[i];
        Sums& s = sums[static_cast<size_t>(i)];
        CPayrollRow row;
        if (Salaried(e)) {
            // A released or inactive employee draws no salary.
            s.Week = Working(e) ? static_cast<double>(e.PayRate[0]) : 0.0;
            // A salary of 700 adds 100 to today, whether or not the employee has punched.
            today += s.Week / 7.0;
        } else {
            today += s.Today;
        }
        row.Hours = e.WeeklySalary[0] != 0 ? " Salary" : FormatNumberPlaces(static_cast<double>(s.Minutes) / 60.0, 2);
        week += s.Week;
        row.Pay = FormatMoneyD(ToCents(s.Week));
        // The name may fill its whole array without a closing zero, so the length is bounded.
        const std::string name(e.Name, strnlen(e.Name, sizeof e.Name));
        row.Name = s.Now ? "*" + name : name;
        status.Rows.push_back(row);
    }
    // Totals are rounded from the exact sums, so they can differ by cents from the rounded rows
    // added up.
    status.LaborToday = ToCents(today);
    status.LaborWeek = ToCents(week);
    return status;
}

namespace {

// The salary share of the employees at work: salary × share.
double SalaryShare(double share) {
    // Reads the employee table without locking: the caller must hold TCDBMutex.
    double sum = 0;
    for (int i = 0; i < TCDB.EmployeeCount; ++i) {
        const CEmployee& e = TCDB.Employees[i];
        if (Working(e) && Salaried(e)) sum += static_cast<double>(e.PayRate[0]) * share;
    }
    return sum;
}

}  // namespace

double LaborCostToday() {
    std::lock_guard lock(TCDBMutex);
    const int64_t nowInstant = ClockNow();
    const int64_t first = WallSeconds(LocalFromInstant(nowInstant).DateOnly());
    const int64_t last = first + 86400 - 1;
    double sum = 0;
    const CWallRange today(first, last);
    const bool read = ScanPunches(6 * int64_t{TCDB.EmployeeCount} + 50, &today, [&](uint32_t, const CPunch& punch) {
        if (punch.WeeklySalary != 0 || !punch.PunchIn.IsValid() || !today.Holds(punch.PunchIn)) return;
        sum += Cost(WorkedMinutes(punch, nowInstant), punch.PayRate);
    });
    if (!read) return 0;
    return ToCents(sum + SalaryShare(1.0 / 7.0));
}

double LaborCostOfDay(const CDateTime& from, const CDateTime& to) {
    std::lock_guard lock(TCDBMutex);
    const int64_t first = WallSeconds(from);
    const int64_t last = WallSeconds(to);
    // Counts both end days: from 0:00 to 23:59:59 of one day is 86,399 seconds, which gives 0 + 1
    // = 1. Seven such days give 7 and so a full week's salary.
    const int64_t days = (last - first) / 86400 + 1;
    double sum = 0;
    const CWallRange range(first, last);
    // Every punch of the range: a shift counts on the day it starts.
    const bool read = ScanPunches(-1, &range, [&](uint32_t, const CPunch& punch) {
        if (punch.WeeklySalary != 0 || punch.State != 0 || !punch.PunchIn.IsValid() || !punch.PunchOut.IsValid()) return;
        if (!range.Holds(punch.PunchIn)) return;
        if (TCDB.GetIndex(punch.EmployeeId) < 0) return;
        // Only closed punches get this far, so the current time is not needed and 0 is passed.
        sum += Cost(WorkedMinutes(punch, 0), punch.PayRate);
    });
    if (!read) return 0;
    return ToCents(sum + SalaryShare(static_cast<double>(days) / 7.0));
}
