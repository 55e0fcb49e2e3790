/*
 * Turns stored Z-outs into text, either as one row per record for a list or as the full report of
 * a single record. The report is written top to bottom: the recorded payments go into the body and
 * the chart together, then come the stored totals and tax figures. The percentages come last
 * because they need the finished chart total. Both functions only gather and format; showing the
 * result is left to the caller.
 */
#include "recon/zout_list.h"

#include "platform/format.h"
#include "platform/text.h"
#include "reportview/summary.h"
#include "sale/prices.h"
#include "store/employees.h"
#include "store/money.h"
#include "store/zout.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/reportlines.h"
#include "terms/termtable.h"

std::vector<CZOutRow> ReadZOutRows(const CDateTime& start, const CDateTime& end) {
    std::vector<CZOutRow> rows;
    for (const CZOut& record : ReadZOutsWithin(start, end)) {
        CZOutRow row;
        // Leading zeros make text order agree with number order, so "00042" sorts before "00100".
        // This holds up to 99999, the largest number of five digits.
        row.Columns[0] = StrFormatInt("%05u", static_cast<int32_t>(record.ZOutNumber));  // %u shows it unsigned again
        row.Columns[1] = TCDB.GetName(record.Cashier);
        row.Columns[2] = FormatDateTime(record.PeriodStart, 1);
        row.Columns[3] = FormatDateTime(record.PeriodEnd, 1);
        row.Columns[4] = FormatNumber(record.Total);
        row.Columns[5] = std::to_string(record.Drawer);
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

constexpr int kTermDescription = 22;
constexpr int kTermSubtotal = 31;
constexpr int kTermTax1 = 33, kTermTax2 = 34, kTermTax3 = 35;
constexpr int kTermTotal = 37;

// Rounds before formatting, so that a figure calculated from several values prints as a whole
// number of cents.
std::string Figure(const char* label, double value) { return ReportLine(label, FormatNumberD(RoundCents(value))); }

}  // namespace

bool BuildZOutReport(uint32_t number, CZOutReport& report, CChartTable& chart) {
    CZOut z;
    // FindByNumber searches with the number already in z, so it has to be set first.
    z.ZOutNumber = number;
    if (!z.FindByNumber()) return false;
    chart.Clear();
    report.Title = StrFormatInt("Drawer #%i Z-Out\r\n", z.Drawer) + "Report #" + std::to_string(z.ZOutNumber) + "\r\n" +
                   "From: " + FormatDateTime(z.PeriodStart, 1) + "\r\nto:   " + FormatDateTime(z.PeriodEnd, 1) + "\r\n\r\n";
    report.Header = TermTable.Term(kTermDescription) + "\t" + TermTable.Term(kTermTotal) + "\r\n";

    std::string& body = report.Body;
    body = "Recorded Payments\r\n";
    // Adds the rounded amounts, not the stored ones, so that the total matches the printed lines.
    // Three payments of 1.004 print as 1.00 each and add up to 3.00, where the raw sum of 3.012
    // would give 3.01.
    double sum = 0;
    for (int type = 0; type < kZOutPaymentTypes; ++type) {
        const float amount = z.Recorded[type];
        // A skipped type is missing from the body, the sum and the chart alike.
        if (IsUnrecordedPaymentType(type) || amount == 0) continue;
        const double cents = RoundCents(amount);
        const std::string name = PayTypeName(static_cast<uint8_t>(type));
        body += ReportLineNumber(name + "\t", cents);
        // At most 254 payments enter the chart, which leaves index 254 for the "remaining" entry
        // added below without a check. A payment beyond the limit still counts in the body and the
        // sum.
        if (chart.Count < 254) {
            SetFieldText(chart.Labels[chart.Count], name.substr(0, 49));
            chart.Values[chart.Count++] = amount;
            chart.Total += amount;
            SortNamedValues(chart, true);
        }
        sum += cents;
    }
    body += ReportLineNumber(TermTable.Term(kTermTotal) + "\t", sum) + "\r\n";
    // Each stored figure to the cent as it is read into a sum.
    const double taxes = RoundCents(z.Tax1) + RoundCents(z.Tax2) + RoundCents(z.Tax3);
    // The taxed part is what is left of the total, not the sum of Taxable1 to Taxable3. With a
    // total of 108.00, an untaxed subtotal of 20.00 and taxes of 8.00 it is 80.00.
    body += Figure("Taxed Subtotal\t", RoundCents(z.Total) - RoundCents(z.UntaxedSubtotal) - taxes);
    body += Figure("Taxes Collected\t", taxes);
    body += Figure("Untaxed Subtotal\t", z.UntaxedSubtotal);
    body += Figure("(Gift Card Amount)\t", z.GiftCardAmount);
    body += Figure("(Store Credit Amount)\t", z.StoreCreditAmount);
    body += Figure("(Payouts)\t", z.Payouts);
    const std::string subtotal = TermTable.Term(kTermSubtotal);
    body += "\r\nTax Breakout\r\n";
    body += ReportLine(TermTable.Term(kTermTax1) + " " + subtotal + "\t", FormatNumber(z.Taxable1));
    body += ReportLine(TermTable.Term(kTermTax2) + " " + subtotal + "\t", FormatNumber(z.Taxable2));
    body += ReportLine(TermTable.Term(kTermTax3) + " " + subtotal + "\t", FormatNumber(z.Taxable3));
    body += ReportLine("Untaxed " + subtotal + "\t", FormatNumber(z.UntaxedSubtotal));
    body += ReportLine(TermTable.Term(kTermTax1) + " Collected\t", FormatNumber(z.Tax1));
    body += ReportLine(TermTable.Term(kTermTax2) + " Collected\t", FormatNumber(z.Tax2));
    body += ReportLine(TermTable.Term(kTermTax3) + " Collected\t", FormatNumber(z.Tax3));

    const std::string title = StrFormatInt("Drawer #%i Z-Out #", z.Drawer) + std::to_string(z.ZOutNumber);
    SetFieldText(chart.Title, title.substr(0, 29));
    // A chart of nothing has no shares: each is 0.
    const float total = chart.Total;
    float entries = 0;
    // Runs before "remaining" is appended, or that entry would be listed among the payments.
    // Values of 75 and 25 give a total of 100 and shares of 75 and 25.
    for (int n = 0; n < chart.Count; ++n) {
        entries += chart.Values[n];
        body += FieldText(chart.Labels[n]) + "\t" + FormatNumber(total != 0 ? chart.Values[n] / total * 100 : 0.0f) + "\r\n";
    }
    // The total was added up from the same values in payment type order, so this is 0 apart from
    // float rounding.
    const float remaining = total - entries;
    SetFieldText(chart.Labels[chart.Count], "remaining");
    chart.Values[chart.Count++] = remaining;
    body += "(remaining)\t" + FormatPercent(total != 0 ? remaining / total * 100 : 0.0f) + "\r\n";
    body += "\r\n";
    return true;
}
