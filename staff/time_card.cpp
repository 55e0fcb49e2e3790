/*
 * Turns the closed punches of the log into the time-card lists, the summary text and the payroll
 * text. Work on single punches goes through EachClosedPunch, while hours for many employees at
 * once come from CPunch::HoursInRangeById. Times are compared as wall-clock seconds, and a day is
 * 86,400 of them. PayrollBody takes TCDBMutex and reloads the employee table, then collects, sorts
 * and groups the punches before it writes any text.
 */
#include "staff/time_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "staff/punch_scan.h"
#include "store/employees.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

std::string Fixed(double value, unsigned decimals) { return FormatNumberPlaces(value, decimals); }

// 50 minutes give 0.833.
std::string Hours3(int64_t minutes) { return Fixed(static_cast<double>(minutes) / 60.0, 3); }

// Every closed punch with both times valid, with its record number; when starts is given, only
// those whose punch-in it holds.
template <class Take>
void EachClosedPunch(const CWallRange* starts, Take take) {
    // The result is not passed on: when the log does not open, take is simply not called and the
    // caller sees no punches.
    ScanPunches(-1, starts, [&](uint32_t n, const CPunch& punch) {
        // ScanPunches drops only what is surely outside, so the exact test is made here.
        if (starts && !starts->Holds(punch.PunchIn)) return;
        if (punch.State != 0 || !punch.PunchIn.IsValid() || !punch.PunchOut.IsValid()) return;
        take(n, punch);
    });
}

}  // namespace

// Date and 24-hour time without seconds, empty for an invalid time. CTexts::AppendTime builds the
// same form by hand, so the two must change together.
std::string PunchTimeText(const CDateTime& time) {
    CDateTime::Parts p;
    if (!time.GetParts(p)) return "";
    char clock[16];
    std::snprintf(clock, sizeof clock, " %02d:%02d", p.Hour, p.Minute);
    return FormatDateTime(time, 0) + clock;
}

CTimeCardListing ListPunches(uint8_t id, const CDateTime& from, const CDateTime& to) {
    CTimeCardListing listing;
    // Returns without the rule and the total, so the list is wholly empty.
    if (id == 0 || TCDB.GetIndex(id) < 0) return listing;
    const CWallRange range(WallSeconds(from), WallSeconds(to));
    double pay = 0;
    // No range goes to the scan, because it would drop shifts by their punch-in. A shift from
    // 22:00 to 06:00 belongs in a range that begins at the midnight between.
    EachClosedPunch(nullptr, [&](uint32_t n, const CPunch& punch) {
        if (punch.EmployeeId != id) return;
        if (!range.Holds(punch.PunchIn) && !range.Holds(punch.PunchOut)) return;
        const CWorkedTime span{punch.WorkedSeconds()};
        CTimeCardRow row;
        row[0] = TCDB.GetName(id);
        row[1] = PunchTimeText(punch.PunchIn);
        row[2] = PunchTimeText(punch.PunchOut);
        row[3] = Fixed(span.DecimalHours(), 3);
        row[4] = Fixed(punch.PayRate, 2);
        // A weekly-paid punch adds its hours to the total but no money.
        if (punch.WeeklySalary == 1) {
            row[5] = "Weekly";
        } else {
            const double cost = static_cast<double>(punch.PayRate) * span.DecimalHours();
            row[5] = FormatMoneyD(std::round(cost * 100.0) / 100.0);
            // The exact cost is summed, not the rounded one shown: three costs of 3.334 show as
            // 3.33 each but total 10.00, not 9.99.
            pay += cost;
        }
        row[6] = std::to_string(n);
        // The log runs from oldest to newest, so inserting at the front puts the latest punch on
        // top.
        listing.Rows.insert(listing.Rows.begin(), row);
        listing.Total.Seconds += span.Seconds;
    });
    listing.Rows.push_back({"==========================", "", "", "=========", "", "=========", ""});
    listing.Rows.push_back({"Total", "", "", Fixed(listing.Total.DecimalHours(), 3), "",
                            FormatMoneyD(std::round(pay * 100.0) / 100.0), ""});
    return listing;
}

CTimeCardListing ListHours(const std::vector<CTimeCardEntry>& entries, const CDateTime& from, const CDateTime& to) {
    CTimeCardListing listing;
    // One read of the log for every employee; entries go by id, so a name held twice is no
    // trouble.
    const auto hours = CPunch::HoursInRangeById(from, to);
    // Kept apart from listing.Total, which stands for one employee's time and stays at its default
    // here.
    CWorkedTime total;
    for (const CTimeCardEntry& e : entries) {
        const CWorkedTime h = hours[e.Id];
        CTimeCardRow row;
        row[0] = e.Name;
        row[3] = h.Text();
        row[6] = std::to_string(TCDB.GetIndex(e.Id));
        // Inserting at the front reverses the order of entries; the rule and total are added after
        // the loop so that they stay last.
        listing.Rows.insert(listing.Rows.begin(), row);
        total.Seconds += h.Seconds;
    }
    listing.Rows.push_back({"============================", "", "", "==========", "", "", ""});
    listing.Rows.push_back({"Total", "", "", Fixed(total.DecimalHours(), 3), "", "", ""});
    return listing;
}

namespace {

// The payroll's texts, each made once: "%x %H:%M" per day and minute, "%.3f" hours per count of
// minutes, "%.2f" per rate.
class CTexts {
public:
    std::string Hours(int64_t minutes) {
        // Only counts from 0 to 10,080 have a slot in HourTexts; others are formatted each time.
        if (minutes < 0 || minutes >= kKeptMinutes) return Hours3(minutes);
        std::string& text = HourTexts[static_cast<size_t>(minutes)];
        // An empty slot means the text has not been made yet.
        if (text.empty()) text = Hours3(minutes);
        return text;
    }
    const std::string& Rate(float rate) {
        // The bits of the rate are the key, so a text is reused only for exactly the same float.
        uint32_t bits = 0;
        std::memcpy(&bits, &rate, sizeof bits);
        if (LastRate && LastRate->first == bits) return LastRate->second;
        auto [at, made] = RateTexts.try_emplace(bits);
        if (made) at->second = Fixed(rate, 2);
        LastRate = &*at;
        return at->second;
    }
    // Appends time, at its wall seconds, to text.
    void AppendTime(std::string& text, const CDateTime& time, int64_t wall) {
        // The digit arithmetic below needs a non-negative time, so anything outside the bounds
        // goes through PunchTimeText, which also gives nothing for an invalid time.
        if (!time.IsValid() || time.Value < 0 || time.Value >= 2958466.0) {
            text += PunchTimeText(time);
            return;
        }
        const int64_t day = wall / 86400;
        // Punches in a row often share a day, which saves the map lookup.
        if (!LastDay || LastDay->first != day) {
            auto [at, made] = DayTexts.try_emplace(day);
            // The day number serves directly as a date value: wall seconds and CDateTime count
            // days from the same start.
            if (made) at->second = FormatDateTime(CDateTime{static_cast<double>(day), CDateTime::valid}, 0);
            LastDay = &*at;
        }
        // For 34,500 seconds into the day this gives 34,500 / 3,600 = 9 and 2,100 / 60 = 35,
        // written as " 09:35".
        const int hour = static_cast<int>(wall % 86400 / 3600), minute = static_cast<int>(wall % 3600 / 60);
        const char clock[] = {' ', static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                              static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
        text += LastDay->second;
        text.append(clock, sizeof clock);
    }

private:
    static constexpr int64_t kKeptMinutes = 7 * 24 * 60 + 1;  // up to a week's
    std::vector<std::string> HourTexts = std::vector<std::string>(kKeptMinutes);
    // The elements last used: they stay where they are as the maps grow.
    std::unordered_map<int64_t, std::string> DayTexts;
    const std::pair<const int64_t, std::string>* LastDay = nullptr;
    std::unordered_map<uint32_t, std::string> RateTexts;
    const std::pair<const uint32_t, std::string>* LastRate = nullptr;
};

// 7 hours 5 minutes give a tab, then "    7:05". The label is joined outside the buffer, so its
// length does not matter.
std::string HoursLine(const std::string& label, const CWorkedTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "\t%5i:%02i\r\n", t.Hours(), t.Minutes());
    return label + text;
}

}  // namespace

std::string SummaryBody(uint8_t id, const std::vector<CTimeCardEntry>& entries, const CDateTime& from,
                        const CDateTime& to) {
    std::string body;
    CWorkedTime total;
    if (id != 0) {
        // Days are calendar days of the wall clock, each 86,400 wall seconds from the first.
        const int64_t first = WallSeconds(from), last = WallSeconds(to);
        // A range that ends before it starts gives 0 days, which keeps the size of the vector from
        // going negative.
        const int64_t days = last < first ? 0 : (last - first) / 86400 + 1;
        std::vector<CWorkedTime> hours(static_cast<size_t>(days));
        if (days > 0 && TCDB.GetIndex(id) >= 0) {
            const CWallRange range(first, last);
            EachClosedPunch(&range, [&](uint32_t, const CPunch& punch) {
                if (punch.EmployeeId != id) return;
                const int64_t start = WallSeconds(punch.PunchIn);
                // The range holds the punch-in, so the index stays below days: a start 90,000
                // seconds after first falls in day 1, the second one. The whole shift goes to that
                // day, even past midnight.
                hours[static_cast<size_t>((start - first) / 86400)].Seconds += punch.WorkedSeconds();
            });
        }
        // Every day gets a line, also those without hours.
        for (int64_t d = 0; d < days; ++d) {
            const CWorkedTime& h = hours[static_cast<size_t>(d)];
            body += HoursLine(FormatDateTime(CDateTime{from.Value + static_cast<double>(d), CDateTime::valid}, 0), h);
            // Seconds are added up, not the minutes shown, so the total does not collect what the
            // lines leave out.
            total.Seconds += h.Seconds;
        }
    } else {
        const auto hours = CPunch::HoursInRangeById(from, to);
        for (const CTimeCardEntry& e : entries) {
            body += HoursLine(e.Name.substr(0, 22), hours[e.Id]);
            total.Seconds += hours[e.Id].Seconds;
        }
    }
    return body + "__\t__\r\n" + HoursLine("Total", total);
}

std::string PayrollBody(const CDateTime& from, const CDateTime& to) {
    std::lock_guard lock(TCDBMutex);
    TCDB.Load();
    const int64_t first = WallSeconds(from), last = WallSeconds(to);
    const int64_t days = (last - first) / 86400;
    // Whole weeks only: 14 full days give days = 13 and (13 + 1) / 7 = 2, while 10 full days give
    // 1.
    const int64_t weeks = (days + 1) / 7;
    // In minutes: 40 hours are 2,400.
    const int64_t threshold = int64_t{TCDB.RegularHoursPerWeek} * 60;
    struct Entry {
        CPunch Punch;
        int64_t Start;
    };
    std::vector<Entry> table;  // every punch of the range
    // Both arrays go by position in the employee table, while byId below goes by employee id.
    std::array<bool, 256> weekly{};
    std::array<float, 256> weeklyRate{};
    const CWallRange range(first, last);
    EachClosedPunch(&range, [&](uint32_t, const CPunch& punch) {
        if (punch.WeeklySalary == 1) {
            const int i = TCDB.GetIndex(punch.EmployeeId);
            if (i >= 0) {
                // One weekly-paid punch in the range makes the employee weekly for all of it, and
                // the last such punch read sets the rate.
                weekly[static_cast<size_t>(i)] = true;
                weeklyRate[static_cast<size_t>(i)] = punch.PayRate;
            }
        }
        table.push_back({punch, WallSeconds(punch.PunchIn)});
    });
    // Week breaks and overtime need the punches in order of start; the stable sort keeps log order
    // among equal starts.
    const auto earlier = [](const Entry& a, const Entry& b) { return a.Start < b.Start; };
    // The log is kept in the order punched: mostly sorted already.
    if (!std::is_sorted(table.begin(), table.end(), earlier)) std::stable_sort(table.begin(), table.end(), earlier);
    // Each employee's entries in that order.
    std::array<std::vector<const Entry*>, 256> byId;
    // These point into table, so it must not grow or be sorted again from here on.
    for (const Entry& e : table) byId[e.Punch.EmployeeId].push_back(&e);
    // A year's payroll repeats its days, hours and rates: each text is made once.
    CTexts texts;
    std::string body;
    body.reserve(table.size() * 64);
    auto weekBreak = [&](int64_t regular, int64_t overtime) {
        return "\tWeek Break\t\tHours: " + texts.Hours(regular) + "\t\tHours: " + texts.Hours(overtime) + "\r\n";
    };
    for (int i = 0; i < TCDB.EmployeeCount; ++i) {
        const uint8_t id = TCDB.Employees[i].EmployeeId;
        const std::string name = TCDB.GetName(id);
        const bool isWeekly = weekly[static_cast<size_t>(i)];
        const double rate = weeklyRate[static_cast<size_t>(i)];
        double pay = 0;
        // week is the number of the current 7-day block, counted from 1 at the start of the range,
        // not by calendar weeks.
        int64_t totalRegular = 0, totalOvertime = 0, weekRegular = 0, weekOvertime = 0, week = 1;
        // The employee's block goes straight into the body and is taken back when the pay comes
        // to 0.
        const size_t mark = body.size();
        for (const Entry* entry : byId[id]) {
            const Entry& e = *entry;
            const int64_t s = e.Start - first;
            if (s >= week * 7 * 86400) {
                if (weekRegular != 0) body += weekBreak(weekRegular, weekOvertime);
                // Jumps straight to the block of this punch, so empty blocks print nothing: a
                // start 15 days in gives 15 / 7 + 1 = 3.
                week = s / 86400 / 7 + 1;
                weekRegular = weekOvertime = 0;
            }
            const int64_t m = e.Punch.WorkedSeconds() / 60;
            int64_t regular = m, overtime = 0;
            // Splits the shift where the week's regular time runs out. With a threshold of 2,400,
            // 2,280 regular minutes so far and a shift of 480, 120 are regular and 360 overtime;
            // later shifts of that block are then all overtime.
            if (threshold < weekRegular + m) {
                regular = threshold - weekRegular;
                overtime = m - regular;
            }
            body += name;
            body += '\t';
            texts.AppendTime(body, e.Punch.PunchIn, e.Start);
            body += '\t';
            texts.AppendTime(body, e.Punch.PunchOut, WallSeconds(e.Punch.PunchOut));
            body += '\t';
            body += texts.Hours(regular);
            body += '\t';
            totalRegular += regular;
            weekRegular += regular;
            totalOvertime += overtime;
            weekOvertime += overtime;
            if (isWeekly) {
                // Assigned, not added: the pay is the same however many punches there are, but
                // takes at least one punch in the range.
                pay = static_cast<double>(weeks) * rate;
                body += texts.Rate(static_cast<float>(rate));
                body += "/wk\t";
            } else {
                pay += static_cast<double>(regular) / 60.0 * e.Punch.PayRate +
                       static_cast<double>(overtime) / 60.0 * e.Punch.OvertimeRate;
                body += texts.Rate(e.Punch.PayRate);
                body += '\t';
            }
            body += texts.Hours(overtime);
            body += '\t';
            // A weekly employee has no overtime rate; the tab before it is still written, so the
            // columns keep their places.
            if (!isWeekly) body += texts.Rate(e.Punch.OvertimeRate);
            body += "\r\n";
        }
        // Rounding to six decimals first removes small errors of the sum: 0.124999999999 becomes
        // 0.125 and then 0.13, where rounding at once would give 0.12.
        const std::string money = FormatMoneyD(std::round(std::round(pay * 1e6) / 1e6 * 100.0) / 100.0);
        // The last block can lack regular minutes, as when the threshold is 0 and all time is
        // overtime; then only the pay is written.
        if (weekRegular == 0) {
            if (pay != 0) body += "\tPay: " + money + "\t\t\t\t\r\n\r\n<page>\r\n";
        } else {
            body += weekBreak(weekRegular, weekOvertime);
            body += "\t\t\t__\t\t__\r\n";
            body += "\tPay: " + money + "\t\tHours: " + texts.Hours(totalRegular) + "\t\tHours: " +
                     texts.Hours(totalOvertime) + "\r\n\r\n<page>\r\n";
        }
        // Cuts off all that was added since mark, page break included.
        if (pay == 0) body.resize(mark);
    }
    return body;
}
