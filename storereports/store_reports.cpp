/*
 * Turns the report files fetched from remote stores into tab-separated text for two reports. The
 * store choice is expanded to store numbers; for each one the local file is opened, its keys are
 * read and checked, and a row of cells is added to the body while its figures go into the grand
 * totals. A store whose file cannot be used gets a row of stars and adds nothing to the totals.
 * Store names come from Head and are read under HeadMutex, which is not held while the files are
 * read.
 */
#include "storereports/store_reports.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "platform/text.h"

#include "platform/file.h"
#include "remote/keyvalue.h"
#include "remote/paths.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/money.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Half a second as a fraction of a day: 0.5 / 86400.
constexpr double kHalfSecond = 5.787037037037037e-06;

// Splits at commas and drops empty items, so "5,,7" gives two items and 7 stands at position 1.
// The <= in the loop is harmless for an empty list: start moves to 1 and the loop ends with no
// items.
std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::string Word(int term) { return TermTable.Term(term); }

std::string Cells(const std::vector<std::string>& cells) {
    std::string row;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (c) row += '\t';
        row += cells[c];
    }
    return row + "\r\n";
}

// Ten cells match the ten columns of both report headers; a column added to either report needs
// the same change here.
std::string StarRow(uint8_t store) {
    std::vector<std::string> cells(10, "*");
    cells[0] = StoreLabel(store);
    return Cells(cells);
}

// to_chars ignores the locale, so the decimal sign is a point on every machine.
std::string Fixed2(double value) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, r.ptr);
}

// Missing leaves the sum at 0; Bad means at least one item inside the range was no number.
enum class SumResult { Sum, Missing, Bad };

// SumCsvRange with items that are no number told apart from a missing key.
SumResult SumRange(CFile& file, const std::string& key, int from, int to, double& sum) {
    // Set before the key is looked up, so a caller that ignores Missing still reads 0.
    sum = 0;
    std::string value;
    if (!FindKeyValue(file, key, value)) return SumResult::Missing;
    const std::vector<std::string> items = Items(value);
    bool bad = false;
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        // Positions count from 0 over the items that are left after empty ones are dropped. A
        // range that runs past the list's end just adds what is there.
        if (k < from || k > to) continue;
        double item = 0;
        // A bad item comes back as 0 and the loop goes on, so the sum of the readable items is
        // still delivered with Bad.
        if (!ParseReportNumber(items[k], item)) bad = true;
        sum += RoundCents(item);  // each day's figure to the cent as it is read into the sum
    }
    return bad ? SumResult::Bad : SumResult::Sum;
}

// The position of a day in a daily sales file: whole days from its first day, half a second
// away from zero, cut toward zero.
int DayPosition(CDateTime when, CDateTime start) {
    // Date values are binary fractions of days, so a whole difference can come out as 2.9999999.
    // Adding half a second makes it 3.0000057, which is cut to 3; without it the day before would
    // be picked.
    const double days = when.Value - start.Value;
    const double moved = days >= 0 ? days + kHalfSecond : days - kHalfSecond;
    return static_cast<int>(std::trunc(moved));
}

// OpenFile reports success as 0, which is turned into true here.
bool OpenStoreFile(CFile& file, const std::string& path) {
    return LocalSet.OpenFile(file, path, OpenFlags::ReadShared) == 0;
}

}  // namespace

// Setting bit 0x20 folds capital letters to small ones, so "ALL" and "All" match. Spaces are not
// trimmed: " all" has four characters and is read as a number list instead.
bool IsAllStoresChoice(const std::string& choice) {
    if (choice.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if ((choice[i] | 0x20) != "all"[i]) return false;
    return true;
}

// A number listed twice is returned twice, and its store is then reported and totalled twice.
std::vector<uint8_t> ReportStores(const std::string& choice) {
    std::vector<uint8_t> stores;
    if (IsAllStoresChoice(choice)) {
        std::lock_guard lock(HeadMutex);
        for (int n = 0; n < 256; ++n)
            if (Head.StoreNames[n][0] != 0) stores.push_back(static_cast<uint8_t>(n));
        return stores;
    }
    for (const std::string& item : Items(choice)) {
        // from_chars does not skip leading spaces, so "1, 2" would lose its second number without
        // this.
        size_t at = 0;
        while (at < item.size() && item[at] == ' ') ++at;
        // Stays 0 when the item does not start with a number, so such an item stands for store 0.
        long value = 0;
        std::from_chars(item.data() + at, item.data() + item.size(), value);
        // Only the low byte is kept: 260 becomes store 4.
        stores.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    return stores;
}

std::vector<std::string> StoreListRows(const std::string& choice) {
    std::vector<std::string> rows;
    for (uint8_t n : ReportStores(choice)) {
        // StoreLabel locks HeadMutex again on the same thread while this lock is held, so the
        // mutex has to allow recursive locking.
        std::lock_guard lock(HeadMutex);
        if (Head.StoreNames[n][0] != 0) rows.push_back(StoreLabel(n));
    }
    return rows;
}

std::string StoreLabel(uint8_t store) {
    std::lock_guard lock(HeadMutex);
    // snprintf cuts a label that does not fit: for 48 bytes, six go to the number and dash and one
    // to the closing zero, which leaves 41 for the name.
    char text[48];
    std::snprintf(text, sizeof text, "%03u - %s", static_cast<unsigned>(store), FieldText(Head.StoreNames[store]).c_str());
    return text;
}

// Only a missing key gives false. Items that are no number count as 0 here, unlike in
// BuildSalesSummary, where they turn the store's row into stars.
bool SumCsvRange(CFile& file, const std::string& key, std::string& result, int from, int to) {
    result.clear();
    double sum = 0;
    if (SumRange(file, key, from, to, sum) == SumResult::Missing) return false;
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, sum, std::chars_format::fixed, 6);
    result.assign(text, r.ptr);
    return true;
}

CDateTime ParseReportDate(const std::string& text) {
    int month = 0, day = 0, year = 0;
    // Reads exactly two characters at a fixed place; it fails when the text is too short or when
    // only one of the two belongs to a number.
    auto number = [&text](size_t at, int& value) {
        if (at + 2 > text.size()) return false;
        const auto r = std::from_chars(text.data() + at, text.data() + at + 2, value);
        return r.ec == std::errc() && r.ptr == text.data() + at + 2;
    };
    // The calls to number come first because the third one proves that the text has at least eight
    // characters; only then may positions 2 and 5 be read.
    if (!number(0, month) || !number(3, day) || !number(6, year) || text[2] != '/' || text[5] != '/')
        return CDateTime::Invalid();
    // After the eight date characters only a space may follow; what comes after the space is not
    // looked at.
    if (text.size() > 8 && text[8] != ' ') return CDateTime::Invalid();
    // Two-digit years all belong to the 2000s: "12/26/26" is 26 December 2026.
    return CDateTime::FromParts(2000 + year, month, day);
}

bool ParseReportNumber(const std::string& text, double& value) {
    value = 0;
    if (text.empty()) return true;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but no plus sign.
    if (*begin == '+') ++begin;
    const auto r = std::from_chars(begin, end, value, std::chars_format::fixed);
    // The whole text has to be used up, so "12x" fails, and so does "1e5" because the fixed format
    // takes no exponent. The isfinite test is needed because from_chars also reads "inf" and
    // "nan".
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(value)) {
        value = 0;
        return false;
    }
    return true;
}

// A store gets figures only if its file opens, carries today's date and holds readable numbers;
// the grand total therefore covers just the stores shown with figures.
CStoreReport BuildStoreSales(const std::string& choice) {
    // Taken once, so the title and the date test for every store use the same day even if midnight
    // passes during the build.
    const CDateTime now = CDateTime::Now();
    CStoreReport report;
    report.Title = "Store Sales\r\n" + FormatDateTime(now, 0) + "\r\n\r\n";
    report.Header = Cells({Word(465), Word(37), Word(31), Word(199), Word(57), Word(88), Word(32), Word(36), Word(137),
                           "Emp Cost"});
    double total = 0, subtotal = 0, cost = 0, tax = 0, handling = 0, profit = 0, empCost = 0;
    long count = 0;
    for (uint8_t store : ReportStores(choice)) {
        CFile file;
        if (!OpenStoreFile(file, TodaySalesFileLocal(store))) {
            report.Body += StarRow(store);
            continue;
        }
        std::string time;
        (void)FindKeyValue(file, "time", time);
        // Yesterday's figures are never shown as today's.
        if (ParseReportDate(time).Value != now.DateOnly().Value || !ParseReportDate(time).IsValid()) {
            report.Body += StarRow(store);
            continue;
        }
        // The order fixes the indexes used below: v[2] is the count, the rest are money.
        static const char* const kKeys[] = {"total", "subtotal", "count", "cost", "tax", "handling", "profit", "EmpCost"};
        double v[8] = {};
        bool readable = true;
        for (int k = 0; k < 8; ++k) {
            std::string text;
            (void)FindKeyValue(file, kKeys[k], text);
            if (!ParseReportNumber(text, v[k])) readable = false;
        }
        // The count has to be whole and fit a 32-bit long before the cast below; 12.5 or
        // 3000000000 gives a star row.
        if (!readable || v[2] != std::trunc(v[2]) || std::fabs(v[2]) > 2147483647.0) {
            report.Body += StarRow(store);
            continue;
        }
        const long storeCount = static_cast<long>(v[2]);
        // The figures are floats written with six decimals: each to the cent as it is read.
        for (int k : {0, 1, 3, 4, 5, 6, 7}) v[k] = RoundCents(v[k]);
        report.Body += Cells({StoreLabel(store), FormatNumberD(v[0]), FormatNumberD(v[1]), std::to_string(storeCount),
                              time, FormatNumberD(v[3]), FormatNumberD(v[4]), FormatNumberD(v[5]),
                              FormatNumberD(v[6]), Fixed2(v[7])});
        total += v[0];
        subtotal += v[1];
        count += storeCount;
        cost += v[3];
        tax += v[4];
        handling += v[5];
        profit += v[6];
        empCost += v[7];
    }
    // Adding cents as doubles leaves tiny binary errors, so each total is rounded once more before
    // it is shown.
    const auto money = [](double sum) { return FormatNumberD(RoundCents(sum)); };
    report.Body += Cells({"Total", money(total), money(subtotal), std::to_string(count), "", money(cost), money(tax),
                          money(handling), money(profit), Fixed2(RoundCents(empCost))});
    return report;
}

// The file keeps one figure per day in comma lists, so the period is first turned into positions
// counted from the file's start date, and each key is then summed over them.
CStoreReport BuildSalesSummary(const std::string& choice, CDateTime from, CDateTime to) {
    CStoreReport report;
    report.Title = "Sales Summary\r\nPrinted:" + FormatDateTime(CDateTime::Now(), 0) + "\r\nFrom...:" +
                   FormatDateTime(from, 0) + " To " + FormatDateTime(to, 0) + "\r\n\r\n";
    report.Header = Cells({Word(465), Word(25), Word(1), Word(188), Word(175), Word(352), Word(30), "Emp Cost",
                           Word(467), Word(168)});
    double sums[7] = {};
    long voided = 0, customers = 0;
    for (uint8_t store : ReportStores(choice)) {
        CFile file;
        if (!OpenStoreFile(file, DailySalesFileLocal(store))) {
            report.Body += StarRow(store);
            continue;
        }
        std::string startText;
        (void)FindKeyValue(file, "start", startText);
        const CDateTime start = ParseReportDate(startText);
        if (!start.IsValid()) {
            report.Body += StarRow(store);
            continue;
        }
        // A period that begins before the file does is clamped to its first day. With a start of
        // 3/10 and a period of 3/8 to 3/12, the positions -2 and 2 become 0 to 2, which sums three
        // days.
        const int first = std::max(0, DayPosition(from, start));
        const int last = DayPosition(to, start);
        // A period that ends before the file's first day holds none of its days.
        const bool none = last < 0;
        static const char* const kKeys[] = {"total", "cash", "cc", "misc", "tips", "discount", "EmpCost", "voided",
                                            "customers"};
        double v[9] = {};
        bool readable = true;
        // Only Bad spoils the row; a missing key counts as 0. With none set the loop does not run
        // and the store shows zeros, not stars, because its file is sound but has no days in the
        // period.
        for (int k = 0; k < 9 && !none; ++k)
            if (SumRange(file, kKeys[k], first, last, v[k]) == SumResult::Bad) readable = false;
        if (!readable) {
            report.Body += StarRow(store);
            continue;
        }
        // Cash, cc and misc together: 100, 50 and 5 show as 155. Misc has no column of its own.
        const double payments = v[1] + v[2] + v[3];
        // The order must follow the header's columns, since sums is filled by the same index and
        // printed as the Total row.
        const double shown[7] = {v[0], v[1], v[2], payments, v[4], v[5], v[6]};
        const long storeVoided = static_cast<long>(v[7]), storeCustomers = static_cast<long>(v[8]);
        std::vector<std::string> cells{StoreLabel(store)};
        for (int k = 0; k < 7; ++k) {
            cells.push_back(FormatNumberD(shown[k]));
            sums[k] += shown[k];
        }
        cells.push_back(std::to_string(storeVoided));
        cells.push_back(std::to_string(storeCustomers));
        report.Body += Cells(cells);
        voided += storeVoided;
        customers += storeCustomers;
    }
    std::vector<std::string> cells{"Total"};
    for (double sum : sums) cells.push_back(FormatNumberD(RoundCents(sum)));
    cells.push_back(std::to_string(voided));
    cells.push_back(std::to_string(customers));
    report.Body += Cells(cells);
    return report;
}
