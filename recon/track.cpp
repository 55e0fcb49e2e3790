/*
 * Keeps the sales history in two text files and reads it back for the graph. UpdateTrack gathers
 * today's figures, lets RollTrackOver move an earlier day from TodaysTrack to Track, and then has
 * WriteTodaysTrack replace TodaysTrack. That order matters, since the rewrite destroys the old
 * day's block. ReadTrackHistory and LastTrackedDay read just the tail of Track and count a day
 * only at its closing line, so blocks cut off at either end are ignored.
 */
#include "recon/track.h"

#include <algorithm>
#include <cstdio>

#include "platform/file.h"
#include "platform/numtext.h"
#include "platform/program.h"
#include "remote/keyvalue.h"
#include "staff/payroll.h"
#include "store/localset.h"
#include "store/scans.h"

CDateTime LastTrackUpdate;

namespace {

constexpr const char* kTrack = "Track";
constexpr const char* kTodaysTrack = "TodaysTrack";
// The length of a block with short figures: how far back from the end a column's block starts.
constexpr int64_t kBytesPerBlock = 67;
constexpr size_t kMostPastDays = 255;

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string Block(const std::string& date, const std::string& sales, const std::string& count, const std::string& cost,
                  const std::string& labor, const std::string& customers) {
    return "<d> " + date + "\r\n<st> " + sales + "\r\n<sc> " + count + "\r\n<co> " + cost + "\r\n<pe> " + labor +
           "\r\n<cc> " + customers + "\r\n</d>\r\n";
}

bool WriteAll(CFile& file, const std::string& text) {
    // A failed flush counts as a failed write, so callers do not take a block for stored too
    // early.
    return file.Write(text.data(), static_cast<uint32_t>(text.size())) && file.Flush();
}

// Appends the block; the file is made when it is not there yet.
bool AppendToTrack(const std::string& block) {
    CFile file;
    const std::string path = LocalSet.GetFileName(kTrack);
    int cause = LocalSet.OpenFile(file, path, OpenFlags::Write);
    // Creating is tried only when the file was not found; after any other failure the existing
    // history is not touched.
    if (cause == FileCause::NotFound) cause = LocalSet.OpenFile(file, path, OpenFlags::CreateWrite);
    if (cause != 0) return false;
    const bool written = file.SeekToEnd() >= 0 && WriteAll(file, block);
    file.Close();
    return written;
}

// The day of Track's last whole block; empty when there is none. Only the tail is read: the
// last block is far shorter.
std::string LastTrackedDay() {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kTrack), OpenFlags::ReadShared) != 0) return "";
    const int64_t length = file.GetLength();
    // Starts 4 * 67 = 268 bytes before the end, or at the beginning of a shorter file.
    int64_t position = std::max<int64_t>(0, length - 4 * kBytesPerBlock);
    if (file.Seek(position, CFile::begin) < 0) return "";
    std::string key, value, day, last;
    while (ReadKeyValueLine(file, key, value, position, length)) {
        // The day is taken over only at the closing line, so an unfinished last block does not
        // count. If the start position cut a block, its closing line finds day still empty, and a
        // later whole block overrides that.
        if (key == "<d>") day = value;
        else if (key == "</d>") last = day;
    }
    return last;
}

}  // namespace

std::string TrackDateText(const CDateTime& day) {
    CDateTime::Parts p;
    if (!day.GetParts(p)) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", p.Month, p.Day, p.Year % 100);
    return text;
}

std::string TrackWeekdayText(const CDateTime& day) {
    CDateTime::Parts p;
    if (!day.GetParts(p)) return "";
    return kWeekdays[p.DayOfWeek];
}

CDateTime ParseTrackDate(const std::string& text) {
    int month = 0, day = 0, year = 0;
    char end = 0;
    // The extra %c matches only when something follows the year, which makes the result 4:
    // "03/18/24" gives 3 and is accepted, "03/18/24x" is refused.
    if (std::sscanf(text.c_str(), "%d/%d/%d%c", &month, &day, &year, &end) != 3) return CDateTime::Invalid();
    // So 29 becomes 2029 and 30 becomes 1930.
    if (year < 100) year += year < 30 ? 2000 : 1900;  // two-digit years as the date parser reads them
    return CDateTime::FromParts(year, month, day);
}

std::string TrackBlock(const std::string& date, const CTrackFigures& f) {
    return Block(date, FormatFixed(f.SalesTotal, 0), FormatInteger(f.SaleCount), FormatFixed(f.Cost, 0),
                 FormatFixed(f.LaborCost, 0), FormatInteger(f.Customers));
}

CTrackFigures TodaysTrackFigures() {
    CTrackFigures f;
    f.LaborCost = PayrollStatus().LaborToday;
    int32_t unpaidCount = 0, unpaidCustomers = 0;
    float sales = 0, unpaid = 0, cost = 0;
    // The unpaid figures come back from the same call but have no place in a block, so they are
    // dropped here.
    TodaysSalesFigures(f.SaleCount, unpaidCount, f.Customers, unpaidCustomers, sales, unpaid, cost);
    f.SalesTotal = sales;
    f.Cost = cost;
    return f;
}

bool RollTrackOver(const CDateTime& now) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kTodaysTrack), OpenFlags::ReadShared) != 0) return true;
    std::string date;
    (void)FindKeyValue(file, "<d>", date);
    if (date == TrackDateText(now)) return true;
    std::string sales, count, cost, labor, customers;
    (void)FindKeyValue(file, "<st>", sales);
    (void)FindKeyValue(file, "<sc>", count);
    (void)FindKeyValue(file, "<co>", cost);
    (void)FindKeyValue(file, "<pe>", labor);
    (void)FindKeyValue(file, "<cc>", customers);
    file.Close();
    // Both must be zero for the day to be dropped; three sales that total 0 are still a trading
    // day.
    if (LeadingDouble(sales) == 0 && LeadingDouble(count) == 0) return true;  // a day without sales
    // A stop after the append but before TodaysTrack was replaced left the day in Track already.
    if (!date.empty() && LastTrackedDay() == date) return true;
    // The values go over as the text that was read, so Track gets the same figures without another
    // rounding.
    return AppendToTrack(Block(date, sales, count, cost, labor, customers));
}

bool WriteTodaysTrack(const CTrackFigures& figures, const CDateTime& now) {
    const std::string path = LocalSet.GetFileName(kTodaysTrack);
    const std::string temporary = path + ".new";
    CFile file;
    if (LocalSet.OpenFile(file, temporary, OpenFlags::CreateWrite) != 0) return false;
    const bool written = WriteAll(file, TrackBlock(TrackDateText(now), figures));
    file.Close();
    // The file is closed before it takes the old one's place. If writing or replacing fails, the
    // temporary file is removed and the previous TodaysTrack stays.
    if (written && ReplaceFile(temporary, path)) return true;
    RemoveFile(temporary);
    return false;
}

void UpdateTrack() {
    const CDateTime now = CDateTime::Now();
    // Stamped before the work, so it records the attempt even when a file could not be written.
    LastTrackUpdate = now;
    const CTrackFigures figures = TodaysTrackFigures();
    if (RollTrackOver(now)) (void)WriteTodaysTrack(figures, now);
}

bool ReadTodaysTrack(const CDateTime& now, double& salesTotal, double& laborCost) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kTodaysTrack), OpenFlags::ReadShared) != 0) return false;
    std::string date, sales, labor;
    // On a missing or different date the two results are left untouched, so callers must look at
    // the return value first.
    if (!FindKeyValue(file, "<d>", date) || date != TrackDateText(now)) return false;
    (void)FindKeyValue(file, "<st>", sales);
    (void)FindKeyValue(file, "<pe>", labor);
    salesTotal = LeadingDouble(sales);
    laborCost = LeadingDouble(labor);
    return true;
}

CTrackHistory ReadTrackHistory(int columns, int weekday) {
    CTrackHistory h;
    struct Day {
        double Sales = 0, Labor = 0;
        int32_t Customers = 0;
        int Weekday = -1;
    };
    std::vector<Day> days;
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kTrack), OpenFlags::ReadShared) == 0) {
        const int64_t length = file.GetLength();
        // Thirty columns read the last 30 * 67 = 2010 bytes, or the whole file if it is shorter.
        // Zero or negative columns start at the end and read nothing.
        int64_t position = std::max<int64_t>(0, length - kBytesPerBlock * std::max(columns, 0));
        file.Seek(position, CFile::begin);
        std::string key, value;
        bool open = false;
        Day day;
        while (ReadKeyValueLine(file, key, value, position, length)) {
            if (key == "<d>") {
                open = true;
                day = Day();
                CDateTime::Parts p;
                // A date that cannot be read leaves the weekday at -1: the day still gets its bars
                // but matches no weekday from 0 to 6.
                if (ParseTrackDate(value).GetParts(p)) day.Weekday = p.DayOfWeek;
            } else if (!open) {
                continue;  // the end of a block cut by the start position
            } else if (key == "<st>") {
                day.Sales = LeadingDouble(value);
            } else if (key == "<pe>") {
                day.Labor = LeadingDouble(value);
            } else if (key == "<cc>") {
                day.Customers = static_cast<int32_t>(LeadingInteger(value));
            } else if (key == "</d>") {
                days.push_back(day);
                open = false;
            }
        }
        file.Close();
    }
    // Short blocks put more days in the tail than columns: keep the most recent.
    const size_t keep = std::min<size_t>(static_cast<size_t>(std::max(columns - 1, 0)), kMostPastDays);
    if (days.size() > keep) days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(keep));
    double salesSum = 0, laborSum = 0;
    int64_t customerSum = 0;
    for (const Day& d : days) {
        h.Sales.push_back(static_cast<int32_t>(d.Sales));
        h.Labor.push_back(static_cast<int32_t>(d.Labor));
        // All kept days have bars, but the highs, lows and averages come from the requested
        // weekday alone: 29 consecutive days hold four or five Mondays.
        if (d.Weekday != weekday) continue;
        ++h.Matched;
        salesSum += d.Sales;
        h.SalesHigh = std::max(h.SalesHigh, d.Sales);
        h.SalesLow = std::min(h.SalesLow, d.Sales);
        laborSum += d.Labor;
        h.LaborHigh = std::max(h.LaborHigh, d.Labor);
        h.LaborLow = std::min(h.LaborLow, d.Labor);
        customerSum += d.Customers;
        h.CustomerHigh = std::max(h.CustomerHigh, d.Customers);
        h.CustomerLow = std::min(h.CustomerLow, d.Customers);
    }
    // Without a matching day the averages stay 0, which avoids a division by zero, and the highs
    // and lows keep their starting values. The customer average drops its fraction: 100 and 101
    // customers give 100.
    if (h.Matched > 0) {
        h.SalesAverage = salesSum / h.Matched;
        h.LaborAverage = laborSum / h.Matched;
        h.CustomerAverage = static_cast<int32_t>(customerSum / h.Matched);
    }
    return h;
}
