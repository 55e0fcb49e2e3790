#include "staff/time_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "staff/punch_scan.h"
#include "store/employees.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

std::string Fixed(double value, unsigned decimals) { return FormatNumberPlaces(value, decimals); }

std::string Hours3(int64_t minutes) { return Fixed(static_cast<double>(minutes) / 60.0, 3); }

// Every closed punch with both times valid, with its record number.
template <class Take>
void EachClosedPunch(Take take) {
    ScanPunches(-1, [&](uint32_t n, const CPunch& punch) {
        if (punch.State != 0 || !punch.PunchIn.IsValid() || !punch.PunchOut.IsValid()) return;
        take(n, punch);
    });
}

}  // namespace

std::string PunchTimeText(const CDateTime& time) {
    CDateTime::Parts p;
    if (!time.GetParts(p)) return "";
    char clock[16];
    std::snprintf(clock, sizeof clock, " %02d:%02d", p.Hour, p.Minute);
    return FormatDateTime(time, 0) + clock;
}

CTimeCardListing ListPunches(uint8_t id, const CDateTime& from, const CDateTime& to) {
    CTimeCardListing listing;
    if (id == 0 || TCDB.GetIndex(id) < 0) return listing;
    const int64_t first = WallSeconds(from), last = WallSeconds(to);
    double pay = 0;
    EachClosedPunch([&](uint32_t n, const CPunch& punch) {
        if (punch.EmployeeId != id) return;
        const int64_t in = WallSeconds(punch.PunchIn), out = WallSeconds(punch.PunchOut);
        if ((in < first || in > last) && (out < first || out > last)) return;
        const CWorkedTime span{punch.WorkedSeconds()};
        CTimeCardRow row;
        row[0] = TCDB.GetName(id);
        row[1] = PunchTimeText(punch.PunchIn);
        row[2] = PunchTimeText(punch.PunchOut);
        row[3] = Fixed(span.DecimalHours(), 3);
        row[4] = Fixed(punch.PayRate, 2);
        if (punch.WeeklySalary == 1) {
            row[5] = "Weekly";
        } else {
            const double cost = static_cast<double>(punch.PayRate) * span.DecimalHours();
            row[5] = FormatMoneyD(std::round(cost * 100.0) / 100.0);
            pay += cost;
        }
        row[6] = std::to_string(n);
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
    CWorkedTime total;
    for (const CTimeCardEntry& e : entries) {
        const CWorkedTime h = hours[e.Id];
        CTimeCardRow row;
        row[0] = e.Name;
        row[3] = h.Text();
        row[6] = std::to_string(TCDB.GetIndex(e.Id));
        listing.Rows.insert(listing.Rows.begin(), row);
        total.Seconds += h.Seconds;
    }
    listing.Rows.push_back({"============================", "", "", "==========", "", "", ""});
    listing.Rows.push_back({"Total", "", "", Fixed(total.DecimalHours(), 3), "", "", ""});
    return listing;
}

namespace {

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
        const int64_t days = last < first ? 0 : (last - first) / 86400 + 1;
        std::vector<CWorkedTime> hours(static_cast<size_t>(days));
        if (days > 0 && TCDB.GetIndex(id) >= 0) {
            EachClosedPunch([&](uint32_t, const CPunch& punch) {
                if (punch.EmployeeId != id) return;
                const int64_t start = WallSeconds(punch.PunchIn);
                if (start < first || start > last) return;
                hours[static_cast<size_t>((start - first) / 86400)].Seconds += punch.WorkedSeconds();
            });
        }
        for (int64_t d = 0; d < days; ++d) {
            const CWorkedTime& h = hours[static_cast<size_t>(d)];
            body += HoursLine(FormatDateTime(CDateTime{from.Value + static_cast<double>(d), CDateTime::valid}, 0), h);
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
    const int64_t weeks = (days + 1) / 7;
    const int64_t threshold = int64_t{TCDB.RegularHoursPerWeek} * 60;
    struct Entry {
        CPunch Punch;
        int64_t Start;
    };
    std::vector<Entry> table;  // every punch of the range
    std::array<bool, 256> weekly{};
    std::array<float, 256> weeklyRate{};
    EachClosedPunch([&](uint32_t, const CPunch& punch) {
        const int64_t start = WallSeconds(punch.PunchIn);
        if (start < first || start > last) return;
        const int i = TCDB.GetIndex(punch.EmployeeId);
        if (punch.WeeklySalary == 1 && i >= 0) {
            weekly[static_cast<size_t>(i)] = true;
            weeklyRate[static_cast<size_t>(i)] = punch.PayRate;
        }
        table.push_back({punch, start});
    });
    std::stable_sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.Start < b.Start; });
    std::string body;
    auto weekBreak = [](int64_t regular, int64_t overtime) {
        return "\tWeek Break\t\tHours: " + Hours3(regular) + "\t\tHours: " + Hours3(overtime) + "\r\n";
    };
    for (int i = 0; i < TCDB.EmployeeCount; ++i) {
        const uint8_t id = TCDB.Employees[i].EmployeeId;
        const bool isWeekly = weekly[static_cast<size_t>(i)];
        const double rate = weeklyRate[static_cast<size_t>(i)];
        double pay = 0;
        int64_t totalRegular = 0, totalOvertime = 0, weekRegular = 0, weekOvertime = 0, week = 1;
        std::string block;
        for (const Entry& e : table) {
            if (e.Punch.EmployeeId != id) continue;
            const int64_t s = e.Start - first;
            if (s >= week * 7 * 86400) {
                if (weekRegular != 0) block += weekBreak(weekRegular, weekOvertime);
                week = s / 86400 / 7 + 1;
                weekRegular = weekOvertime = 0;
            }
            const int64_t m = e.Punch.WorkedSeconds() / 60;
            int64_t regular = m, overtime = 0;
            if (threshold < weekRegular + m) {
                regular = threshold - weekRegular;
                overtime = m - regular;
            }
            block += TCDB.GetName(id) + "\t" + PunchTimeText(e.Punch.PunchIn) + "\t" + PunchTimeText(e.Punch.PunchOut) +
                     "\t" + Hours3(regular) + "\t";
            totalRegular += regular;
            weekRegular += regular;
            totalOvertime += overtime;
            weekOvertime += overtime;
            if (isWeekly) {
                pay = static_cast<double>(weeks) * rate;
                block += Fixed(rate, 2) + "/wk\t";
            } else {
                pay += static_cast<double>(regular) / 60.0 * e.Punch.PayRate +
                       static_cast<double>(overtime) / 60.0 * e.Punch.OvertimeRate;
                block += Fixed(e.Punch.PayRate, 2) + "\t";
            }
            block += Hours3(overtime) + "\t";
            block += isWeekly ? "\r\n" : Fixed(e.Punch.OvertimeRate, 2) + "\r\n";
        }
        const std::string money = FormatMoneyD(std::round(std::round(pay * 1e6) / 1e6 * 100.0) / 100.0);
        if (weekRegular == 0) {
            if (pay != 0) block += "\tPay: " + money + "\t\t\t\t\r\n\r\n<page>\r\n";
        } else {
            block += weekBreak(weekRegular, weekOvertime);
            block += "\t\t\t__\t\t__\r\n";
            block += "\tPay: " + money + "\t\tHours: " + Hours3(totalRegular) + "\t\tHours: " + Hours3(totalOvertime) +
                     "\r\n\r\n<page>\r\n";
        }
        if (pay != 0) body += block;
    }
    return body;
}
