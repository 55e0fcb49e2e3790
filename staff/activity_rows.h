#pragma once
// The rows of "Activity Log" and their printout: one day's entries of the log, or every entry
// of one sale, as the window lists them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"

struct CReportFields;

// The listing stops after this many rows.
constexpr size_t kActivityRowLimit = 1001;
// The report layout slot of the printout.
constexpr int kActivityLogLayoutSlot = 0x2c;

struct CActivityRow {
    std::string Date;      // short date, ", " and the time with seconds
    std::string Employee;
    std::string Register;
    std::string Activity;  // "FAILED-" before it when refused
    std::string Record;
    int32_t Invoice = 0;
};

// The word of an activity code: the caption of the right of that number; a code no right has
// (a damaged log) shows as its number.
std::string ActivityWord(unsigned code);

// With recordText empty, the entries of day (its date only counts) whose code is filter, or
// all of them for filter 0; otherwise the entries of the sale whose number the text reads as
// (0 when it is none), whatever their day and code. Entries in the order written, at most
// kActivityRowLimit. False, with no rows, when the log cannot be opened.
bool ActivityRows(const CDateTime& day, const std::string& recordText, int filter, std::vector<CActivityRow>& rows);

// The list's five column captions in their order.
std::vector<std::string> ActivityColumns();

// The printout of the rows shown for day, for the large report window.
void ActivityLogPrint(const CDateTime& day, const std::vector<CActivityRow>& rows, CReportFields& fields);
