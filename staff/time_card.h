#pragma once
// What the time-card window lists and reports, worked out without the window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "store/timecard.h"

// A row of the time-card list: name, in, out, hours, rate, total and the hidden key (a punch
// record number for one employee's punches, else an employee's record index).
using CTimeCardRow = std::array<std::string, 7>;

struct CTimeCardListing {
    std::vector<CTimeCardRow> Rows;
    CWorkedTime Total;  // one employee's worked time
};

// One employee's closed punches that start or end in from..to, the latest first, then the rule
// and the "Total" row; no rows for an id no employee has.
CTimeCardListing ListPunches(uint8_t id, const CDateTime& from, const CDateTime& to);
// Every employee of entries (screen name and id, in the combo's order), each one's hours, the
// last first, then the rule and the "Total" row.
struct CTimeCardEntry {
    std::string Name;
    uint8_t Id = 0;
};
CTimeCardListing ListHours(const std::vector<CTimeCardEntry>& entries, const CDateTime& from, const CDateTime& to);

// The Summary's body: with an id, that employee's hours per day of from..to (a shift counts on
// the day it starts); with 0, the hours of every one of entries in their order; then the rule and
// the total. One read of the log either way.
std::string SummaryBody(uint8_t id, const std::vector<CTimeCardEntry>& entries, const CDateTime& from,
                        const CDateTime& to);

// The payroll's body: per employee in record order every punch that starts in from..to with
// regular and overtime hours per 7-day block of the range, the week breaks and the pay.
std::string PayrollBody(const CDateTime& from, const CDateTime& to);

// "%x %H:%M".
std::string PunchTimeText(const CDateTime& time);
