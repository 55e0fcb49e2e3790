#pragma once
// The sales of a period day by day, for the mailed "Sales Summary": a day window starts at the
// period's first moment and every day after it while its start lies before the period's end.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "reportview/report_frame.h"
#include "store/money.h"

// Said in place of figures when "Invoices" is there but cannot be read.
constexpr const char* kSalesUnreadable = "The sales could not be read.";

struct CDaySales {
    int32_t Count = 0;
    double Gross = 0, Discount = 0, Tax = 0, Handling = 0, Total = 0;

    double Net() const { return RoundCents(Total - Tax - Handling); }
    void Add(const CDaySales& other);
};

struct CDayRow {
    CDateTime Start;  // the day window's first moment
    CDaySales Sums;
};

// The finished sales of from..to by day window, days without sales left out. False when
// "Invoices" exists but cannot be opened (a store without sales has none).
bool SumDailySales(CDateTime from, CDateTime to, std::vector<CDayRow>& days);

// "03 Monday": the day of the month in two digits and the English weekday.
std::string DayOfMonthAndWeekday(CDateTime date);
