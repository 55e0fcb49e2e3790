#include "reports/sales_totals.h"

#include <cmath>

#include "reports/invoice_walk.h"
#include "reportview/report_frame.h"
#include "store/head.h"
#include "store/money.h"
#include "store/sale_record.h"

namespace {

// The first instant of the period of kind holding date, and the first instant after it. Weeks
// are 7-day blocks counted from 1 January, the last one cut short at the year's end.
bool PeriodOf(CDateTime date, int kind, double& start, double& end) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return false;
    const auto day = [](int year, int month, int dayOfMonth) {
        return CDateTime::FromParts(year, month, dayOfMonth).Value;
    };
    switch (kind) {
    case kPeriodDay:
        start = day(p.Year, p.Month, p.Day);
        end = start + 1;
        return true;
    case kPeriodWeek: {
        const double newYear = day(p.Year, 1, 1);
        const int block = static_cast<int>(day(p.Year, p.Month, p.Day) - newYear) / 7;
        start = newYear + 7.0 * block;
        end = std::fmin(start + 7, day(p.Year + 1, 1, 1));
        return true;
    }
    case kPeriodMonth:
        start = day(p.Year, p.Month, 1);
        end = p.Month == 12 ? day(p.Year + 1, 1, 1) : day(p.Year, p.Month + 1, 1);
        return true;
    case kPeriodQuarter: {
        const int first = (p.Month - 1) / 3 * 3 + 1;
        start = day(p.Year, first, 1);
        end = first == 10 ? day(p.Year + 1, 1, 1) : day(p.Year, first + 3, 1);
        return true;
    }
    case kPeriodYear:
        start = day(p.Year, 1, 1);
        end = day(p.Year + 1, 1, 1);
        return true;
    default: return false;
    }
}

// The sale's header figures, each rounded to the cent before it is added, so that a year of
// sales adds up to the cent.
void AddSale(const uint8_t* record, CSalesTotalsFigures& f, double& subtotal) {
    const auto cents = [record](size_t offset) { return RoundCents(FieldAt<float>(record, offset)); };
    const double saleSubtotal = cents(offsetof(CSaleRecord, Subtotal));
    const double untaxed = cents(offsetof(CSaleRecord, Untaxed));
    const double cost = cents(offsetof(CSaleRecord, CostTotal));
    ++f.Count;
    subtotal += saleSubtotal;
    f.SubtotalUntaxed += untaxed;
    f.Tax1 += cents(offsetof(CSaleRecord, Tax1));
    f.Tax2 += cents(offsetof(CSaleRecord, Tax2));
    f.Tax3 += cents(offsetof(CSaleRecord, Tax3));
    f.Handling += cents(offsetof(CSaleRecord, Handling));
    f.Total += cents(offsetof(CSaleRecord, Total));
    f.Cost += cost;
    f.Gross += saleSubtotal - cost;
}

template <typename Picks>
std::optional<CSalesTotalsFigures> SumSales(bool progress, Picks picks) {
    CInvoiceWalk walk(progress);
    if (!walk.Opened()) return std::nullopt;
    CSalesTotalsFigures f;
    double subtotal = 0;
    walk.ForEachFinished([&](const uint8_t* record) {
        const CDateTime date = FieldAt<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
        if (date.IsValid() && picks(date.Value)) AddSale(record, f, subtotal);
    });
    // Sums of cents still carry the doubles' own error: each figure is rounded once more.
    for (double* sum : {&f.SubtotalUntaxed, &f.Tax1, &f.Tax2, &f.Tax3, &f.Handling, &f.Total, &f.Gross, &f.Cost})
        *sum = RoundCents(*sum);
    f.SubtotalTaxed = RoundCents(subtotal - f.SubtotalUntaxed);
    return f;
}

// A sale time as the calendar reads it: to the nearest second.
double ToTheSecond(double value) { return std::round(value * 86400) / 86400; }

}  // namespace

std::optional<CSalesTotalsFigures> SumSalesPeriod(CDateTime date, int kind) {
    double start = 0, end = 0;
    const bool period = PeriodOf(date, kind, start, end);
    return SumSales(true, [&](double value) {
        if (!period) return false;
        const double at = ToTheSecond(value);
        return start <= at && at < end;
    });
}

std::optional<CSalesTotalsFigures> SumSalesRange(CDateTime from, CDateTime to) {
    const bool valid = from.IsValid() && to.IsValid();
    return SumSales(false, [&](double value) { return valid && from.Value <= value && value <= to.Value; });
}

void ShowSalesPeriod(CDateTime date, int kind, const std::string& title) {
    const std::optional<CSalesTotalsFigures> figures = SumSalesPeriod(date, kind);
    if (figures) ShowSalesTotals(*figures, title);
}

void ShowSalesRange(CDateTime start, CDateTime end, const std::string& startText, const std::string& endText) {
    Head.CheckClient();
    const std::optional<CSalesTotalsFigures> figures = SumSalesRange(start, end);
    if (figures) ShowSalesTotals(*figures, startText + "\nto " + endText);
}
