// The "Sales Summary" of a period, a row per day with sales, as text and as an HTML table.
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/file.h"
#include "platform/text.h"
#include "reports/daily_sales.h"
#include "reports/invoice_walk.h"
#include "reports/reports.h"
#include "reportview/report_frame.h"
#include "sale/invoice_scans.h"
#include "sale/sale.h"
#include "sale/totals.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "web/mail_send.h"

namespace {

// Lines of this kind count towards neither Gross nor Discount in SumDailySales.
constexpr uint8_t kKindGiftCard = 9;

// Day, Sales, Gross, Discount, Tax, Handling, Total, Net, Average.
constexpr int kColumnTerms[9] = {439, 25, 440, 30, 32, 36, 37, 441, 442};

// Indexed directly by the DayOfWeek of a date's parts, so Sunday has to stay first, at 0.
const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The text goes in as it stands; a caller whose text may hold markup characters escapes it first,
// as the totals row does.
std::string Cell(const std::string& text) { return "<td>" + text + "</td>"; }

// Each piece between line breaks is escaped on its own, so the <br> tags put in afterwards
// survive. "A\r\nB" gives "A<br>B", "A\r\n" gives "A<br>", and a last piece without a break gets
// none.
std::string LinesAsHtml(const std::string& lines) {
    std::string html;
    for (size_t at = 0; at < lines.size();) {
        const size_t end = lines.find("\r\n", at);
        if (end == std::string::npos) {
            html += HtmlEscape(lines.substr(at));
            break;
        }
        html += HtmlEscape(lines.substr(at, end - at)) + "<br>";
        at = end + 2;
    }
    return html;
}

}  // namespace

// Net is not summed: it is worked out from the added amounts whenever it is asked for.
void CDaySales::Add(const CDaySales& other) {
    Count += other.Count;
    Gross += other.Gross;
    Discount += other.Discount;
    Tax += other.Tax;
    Handling += other.Handling;
    Total += other.Total;
}

// An invalid date gives an empty label. Day 3 becomes the characters '0' and '3', from 3 / 10 and
// 3 % 10.
std::string DayOfMonthAndWeekday(CDateTime date) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return "";
    std::string text{static_cast<char>('0' + p.Day / 10), static_cast<char>('0' + p.Day % 10)};
    return text + " " + kWeekdays[p.DayOfWeek];
}

// Sums are kept in a map keyed by day window, counted from 0 at the period's start, and copied to
// days at the end. The list is cleared first, so a false return leaves it empty.
bool SumDailySales(CDateTime from, CDateTime to, std::vector<CDayRow>& days) {
    days.clear();
    CInvoiceWalk walk(false);
    if (!walk.Opened()) {
        // The walk says only that it did not open, so a second open fetches the cause. NotFound
        // gives true with no rows.
        CFile probe;
        int32_t count = 0;
        const int cause = CSaleRecord::OpenInvoices(probe, count, OpenFlags::ReadShared);
        return cause == 0 || cause == FileCause::NotFound;
    }
    // The window arithmetic below needs two real dates; without them the period simply has no
    // rows.
    if (!from.IsValid() || !to.IsValid()) return true;
    const int32_t first = FindInvoiceByDateLinear(from);
    const int32_t last = ScanInvoicesForReport(to, first);
    // The day windows start at from, one day apart, while their start is before to; the last
    // may reach past to.
    int64_t windows = 0;
    while (from.Value + static_cast<double>(windows) < to.Value) ++windows;

    // Read once under the lock, so the whole period is reckoned under one tax mode and the lock is
    // not held during the walk.
    bool taxIncluded = false;
    {
        std::lock_guard lock(HeadMutex);
        taxIncluded = Head.TaxMode == 1;
    }
    std::map<int64_t, CDaySales> sums;
    auto sale = std::make_unique<CSale>();
    // Any date will do: the window of each sale is found below, and the range of indexes
    // already bounds the period's end.
    const CDateTime anyFrom{-1e9, CDateTime::valid}, anyTo{1e9, CDateTime::valid};
    walk.ForEachSale(first, last, anyFrom, anyTo, [&](const uint8_t* record) {
        const CDateTime date = FieldAt<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
        // Needed because anyFrom filters nothing: an earlier sale would get a negative window,
        // which the check against windows lets through.
        if (date.Value < from.Value) return;
        // The floor is only a first guess, as the subtraction can round. The loops then settle it
        // against the very sums that define the window starts. With from at 100.5, a sale at
        // 102.25 gives floor(1.75) = 1, and one at exactly 101.5 also belongs to window 1.
        int64_t k = static_cast<int64_t>(std::floor(date.Value - from.Value));
        while (k > 0 && date.Value < from.Value + static_cast<double>(k)) --k;
        while (date.Value >= from.Value + static_cast<double>(k + 1)) ++k;
        // With from at 100.5 and to at 102.25 there are two windows, starting at 100.5 and 101.5;
        // a sale at 102.5 would be window 2 and is dropped.
        if (k >= windows) return;
        walk.ReadSale(record, *sale, false);
        // The entry is created at zero by its first sale and counted at once, so a stored day has
        // a Count of at least 1. BuildDailySales divides by it unchecked.
        CDaySales& day = sums[k];
        ++day.Count;
        // Each stored amount to the cent as it is added: a period of floats adds up to what it was.
        for (const CSaleItem& item : sale->Items) {
            if (item.ItemNumber[0] == 0 || item.Kind == kKindGiftCard) continue;
            double price = item.Price;
            if (taxIncluded) price -= TaxOf(*sale, item.Price, item.TaxCode);
            // Where tax is not included, 3 pieces at 10.00 with an Amount of 27.00 add 30.00 to
            // Gross and 3.00 to Discount.
            const double gross = RoundCents(static_cast<double>(item.Qty) * price);
            day.Gross += gross;
            day.Discount += gross - RoundCents(item.Amount);
        }
        // Discounts on the whole sale come on top of the line discounts, once per sale, hence
        // outside the item loop.
        day.Discount += RoundCents(sale->SaleDiscountAmount) + RoundCents(sale->AutoDiscountAmount);
        day.Tax += RoundCents(sale->Tax1) + RoundCents(sale->Tax2) + RoundCents(sale->Tax3);
        day.Handling += RoundCents(sale->Handling);
        day.Total += RoundCents(sale->Total);
    });
    // The map runs in ascending key order, so the rows come out by date. Each start keeps the time
    // of day of from.
    for (const auto& [k, day] : sums) {
        CDateTime start = from;
        start.Value += static_cast<double>(k);
        days.push_back({start, day});
    }
    return true;
}

// Appends to both strings without clearing them, building the same rows twice: tab-separated in
// text, as table cells in html.
void BuildDailySales(CDateTime start, CDateTime end, std::string& text, std::string& html) {
    std::string storeHeader;
    {
        std::lock_guard lock(HeadMutex);
        storeHeader = Head.ReportHeaderText();
    }
    const std::string lead = ReportLeadLine();
    const std::string now = FormatDateTime(CDateTime::Now(), 1);
    const std::string from = FormatDateTime(start, 0), to = FormatDateTime(end, 0);

    text += Word(25) + " " + Word(358) + "\r\n\r\n" + lead + "\r\n" + storeHeader + from + " - " + to +
            "\r\nGenerated: " + now + "\r\n\r\n";
    const std::string headerLines = LinesAsHtml(storeHeader);
    html += HtmlEscape(Word(25)) + " " + HtmlEscape(Word(358)) + "<br><br>" + HtmlEscape(lead) + "<br>" +
            headerLines + "<br>" + HtmlEscape(from) + " - " + HtmlEscape(to) + "<br>Generated: " + HtmlEscape(now) +
            "<br><br>";

    for (int c = 0; c < 9; ++c) text += Word(kColumnTerms[c]) + (c < 8 ? "\t" : "\r\n");
    html += "<table width='100%'><COL align=left>";
    for (int c = 1; c < 9; ++c) html += "<COL align=right>";
    html += "<tr>";
    for (int c = 0; c < 9; ++c)
        html += (c < 4 ? "<td>" : "<td align='right'>") + HtmlEscape(Word(kColumnTerms[c])) + "</td>";
    html += "<br><tr><td colspan=9><hr></td></tr>";

    std::vector<CDayRow> days;
    if (!SumDailySales(start, end, days)) {
        // A mail that reads as a day without sales would mislead: it says what happened.
        text += std::string(kSalesUnreadable) + "\r\n";
        html += "<tr><td colspan=9>" + HtmlEscape(kSalesUnreadable) + "</td></tr></table>";
        return;
    }

    CDaySales period;
    for (const CDayRow& row : days) {
        const CDaySales& d = row.Sums;
        // These eight follow the label and must keep the order of kColumnTerms after its first
        // entry. The average here is Gross per sale, whereas the totals row divides Net.
        const std::string cells[8] = {std::to_string(d.Count),
                                      FormatNumberD(RoundCents(d.Gross)),
                                      FormatNumberD(RoundCents(d.Discount)),
                                      FormatNumberD(RoundCents(d.Tax)),
                                      FormatNumberD(RoundCents(d.Handling)),
                                      FormatNumberD(RoundCents(d.Total)),
                                      FormatNumberD(d.Net()),
                                      FormatNumberD(RoundCents(d.Gross / d.Count))};
        const std::string label = DayOfMonthAndWeekday(row.Start);
        text += label;
        html += "<tr>" + Cell(label);
        for (int c = 0; c < 8; ++c) {
            text += "\t" + cells[c];
            html += Cell(cells[c]);
        }
        text += "\r\n";
        html += "</tr>";
        // The day's unrounded sums are added, not the figures shown.
        period.Add(d);
    }

    text += "\t__\t__\t__\t__\t__\t__\t__\t__--\r\n";
    html += "<tr><td colspan=9><hr></td></tr>";
    // A period without sales still gets this row, so the average checks Count before dividing and
    // shows zero.
    const std::string totals[8] = {std::to_string(period.Count),
                                   FormatMoneyD(RoundCents(period.Gross)),
                                   FormatMoneyD(RoundCents(period.Discount)),
                                   FormatMoneyD(RoundCents(period.Tax)),
                                   FormatMoneyD(RoundCents(period.Handling)),
                                   FormatMoneyD(RoundCents(period.Total)),
                                   FormatMoneyD(period.Net()),
                                   FormatMoneyD(RoundCents(period.Count ? period.Net() / period.Count : 0.0))};
    text += "Totals";
    html += "<tr><td>Totals</td>";
    for (int c = 0; c < 8; ++c) {
        text += "\t" + totals[c];
        html += Cell(HtmlEscape(totals[c]));
    }
    text += "\r\n";
    html += "</tr></table>";
}
