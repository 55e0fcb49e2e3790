/*
 * Turns activity log entries into rows of display text and lays such rows out as a tab-separated
 * report. ActivityRows walks the log, keeps the entries that match a sale or a day, and has RowOf
 * translate each kept one. The caption terms are copied from Head beforehand, so HeadMutex is not
 * held while the log is read. ActivityLogPrint works from the rows it is given and does not read
 * the log again.
 */
#include "staff/activity_rows.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <mutex>

#include "reportview/report_frame.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/head.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDate = 50;
constexpr int kTermEmployee = 169;
constexpr int kTermRegister = 126;
constexpr int kTermRecord = 52;
constexpr int kTermAdminLevel = 302;
constexpr uint8_t kAdminEmployee = 255;
constexpr const char* kActivityCaption = "Activity";
constexpr const char* kRefused = "FAILED-";

// The text read as a whole number as far as it goes: "7" and "7a" are 7; "" and "a" are 0.
int32_t LeadingNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping here keeps long digit strings from overflowing the 64-bit value. The limit is
        // one above INT32_MAX so that "-2147483648" is still read exactly; larger numbers are
        // clamped below.
        if (value > int64_t{INT32_MAX} + 1) break;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The administrator's number is tested first because it shows a term instead of a name from the
// table. Otherwise Employee is preferred, User is used when Employee is 0, and with both 0 the
// cell is empty.
std::string EmployeeOf(const CActivityEntry& entry) {
    if (entry.Employee == kAdminEmployee) return TermTable.Term(kTermAdminLevel);
    if (entry.Employee != 0) return TCDB.GetName(entry.Employee);
    if (entry.User != 0) return TCDB.GetName(entry.User);
    return {};
}

// Code n's caption terms, read once per listing.
struct CCaptionTerms {
    uint16_t Terms[kRightCount] = {};
    CCaptionTerms() {
        std::lock_guard lock(HeadMutex);
        std::copy(std::begin(Head.RightCaptionIds), std::end(Head.RightCaptionIds), Terms);
    }
    std::string Word(unsigned code) const {
        // The code comes from the log, so it is checked before it indexes Terms.
        if (code >= static_cast<unsigned>(kRightCount)) return std::to_string(code);
        return TermTable.Term(Terms[code]);
    }
};

CActivityRow RowOf(const CActivityEntry& entry, const CCaptionTerms& captions) {
    CActivityRow row;
    row.Date = FormatDateTime(entry.Date, 4);
    row.Employee = EmployeeOf(entry);
    row.Register = std::to_string(unsigned{entry.Register});
    row.Activity = (entry.Result == 0 ? kRefused : "") + captions.Word(entry.Code);
    row.Record = std::to_string(entry.InvoiceNumber);
    row.Invoice = entry.InvoiceNumber;
    return row;
}

std::string TabbedLine(const std::vector<std::string>& cells) {
    std::string line;
    // The tab goes before each cell but the first: cells "a" and "b" give "a", tab, "b" and the
    // line end.
    for (size_t c = 0; c < cells.size(); ++c) line += (c ? "\t" : "") + cells[c];
    return line + "\r\n";
}

}  // namespace

// Copies the whole caption table under HeadMutex for a single word; a loop should keep one
// CCaptionTerms, as ActivityRows does.
std::string ActivityWord(unsigned code) { return CCaptionTerms().Word(code); }

bool ActivityRows(const CDateTime& day, const std::string& recordText, int filter, std::vector<CActivityRow>& rows) {
    rows.clear();
    const bool bySale = !recordText.empty();
    const int32_t sale = LeadingNumber(recordText);
    // The whole part of a date value is its day and the fraction its time, so 45000.25 and
    // 45000.75 both compare as 45000.
    const double dayNumber = std::floor(day.Value);
    const bool dayValid = day.IsValid();
    const CCaptionTerms captions;
    return ForEachActivityEntry([&](const CActivityEntry& entry) {
        bool shown = false;
        if (bySale) shown = entry.InvoiceNumber == sale;
        else
            shown = dayValid && entry.Date.IsValid() && std::floor(entry.Date.Value) == dayNumber &&
                    (filter == 0 || filter == entry.Code);
        if (!shown) return true;
        rows.push_back(RowOf(entry, captions));
        // Returning false ends the walk through the log once the row just added reaches the limit.
        return rows.size() < kActivityRowLimit;
    });
}

std::vector<std::string> ActivityColumns() {
    return {TermTable.Term(kTermDate), TermTable.Term(kTermEmployee), TermTable.Term(kTermRegister), kActivityCaption,
            TermTable.Term(kTermRecord)};
}

void ActivityLogPrint(const CDateTime& day, const std::vector<CActivityRow>& rows, CReportFields& fields) {
    fields.Title = std::string("Activity Log\r\n") + FormatDateTime(day, 0) + "\r\n\r\n";
    fields.Header = TabbedLine(ActivityColumns());
    fields.Body.clear();
    // The cells must follow the order of ActivityColumns, which supplies the header line above
    // them.
    for (const CActivityRow& r : rows) fields.Body += TabbedLine({r.Date, r.Employee, r.Register, r.Activity, r.Record});
    fields.AlignLeftUpTo(5);
    fields.Chart = nullptr;
    fields.Slot = kActivityLogLayoutSlot;
}
