#pragma once
// The date arithmetic of the report period prompts: the days a preset chooses, and the period
// those days make with the store's start-of-day and end-of-day times.
#include <string>

#include "platform/datetime.h"

// The presets of the "Date Range" prompt, in the order of its buttons.
constexpr int kPresetAllDates = 0;
constexpr int kPresetToday = 1;
constexpr int kPresetYesterday = 2;
constexpr int kPresetLast7Days = 3;
constexpr int kPresetLast30Days = 4;
constexpr int kPresetThisMonth = 5;
constexpr int kPresetThisYear = 6;
constexpr int kPresetCount = 7;

// The last day "All Dates" reaches: 31 December 2999, 23:59:59.
CDateTime LastReportDay();

// The first and last day of preset on day today; "All Dates" runs from firstSales.
void PresetDays(int preset, CDateTime today, CDateTime firstSales, CDateTime& first, CDateTime& last);

// The period from the first day at startOfDay (second 0) to the last day at endOfDay (second 59),
// one day longer when the business day ends after midnight; only the hours and minutes of the
// two day times count.
void PeriodBounds(CDateTime firstDay, CDateTime lastDay, CDateTime startOfDay, CDateTime endOfDay, CDateTime& from,
                  CDateTime& to);

// "3/2/2026, 12:00:00 AM - 12/31/2999, 11:59:59 PM": both ends with the locale's date and time.
std::string PeriodText(CDateTime from, CDateTime to);
