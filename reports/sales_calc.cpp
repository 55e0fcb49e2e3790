/*
 * Shows a set of sales totals in a dialog and prints them. ShowSalesTotals turns the caller's
 * numbers into locale texts and runs the window, which derives the averages, the markup and the
 * cost text before it fills its controls. Printing goes the other way: the control texts are read
 * back into the members, and a printout is built from those. The strings are therefore the shared
 * state, and Cost is the one figure kept as a number.
 */
#include "reports/sales_calc.h"

#include <charconv>

#include "reports/reports.h"
#include "resources/report_prompts.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermTax1 = 33;
constexpr int kTermTax2 = 34;
constexpr int kTermTax3 = 35;
constexpr int kTermHandling = 36;
constexpr int kTermTotal = 37;
constexpr int kTermCost = 88;
constexpr int kShortDate = 0;

// The count as the caller wrote it: leading digits, C-locale; anything else reads as 0.
int32_t CountOf(const std::string& text) {
    int32_t count = 0;
    const char* first = text.data();
    while (first < text.data() + text.size() && *first == ' ') ++first;
    // When no number is found, count keeps the 0 set above. Reading stops at the first character
    // that is no digit, so the count has to come without group separators: "1,234" would read as
    // 1.
    std::from_chars(first, text.data() + text.size(), count);
    return count;
}

std::string Line(const std::string& label, const std::string& value) { return label + "\t" + value + "\n"; }

}  // namespace

BEGIN_MESSAGE_MAP(CSalesCalc2, CDialog)
    ON_BN_CLICKED(IDC_SCALC_PRINT, OnPrint)
END_MESSAGE_MAP()

CSalesCalc2::CSalesCalc2(CWnd* parent) : CDialog(IDD_SALES_CALC, parent) {}

// Parses the amounts back from their texts, so the averages rest on the figures as displayed;
// taxes and handling do not enter. With 4 sales, subtotals of 150 and 50, a profit of 80 and a
// cost of 120, the sale average is 50, the profit average 20 and the markup (200 - 120) / 120 *
// 100, about 66.67.
void CSalesCalc2::WorkOutFigures() {
    const int32_t count = CountOf(SalesCount);
    const float subtotal = ParseNumber(SubtotalTaxed) + ParseNumber(SubtotalUntaxed);
    const float profit = ParseNumber(GrossProfit);
    const float saleAverage = count != 0 ? subtotal / static_cast<float>(count) : 0.0f;
    const float profitAverage = count != 0 ? profit / static_cast<float>(count) : 0.0f;
    // A subtotal below the cost gives a negative markup: 90 against 120 is -25.
    const double markup = Cost != 0 ? (subtotal - Cost) / Cost * 100 : 0.0;
    TotalCost = FormatNumberD(Cost);
    SaleAverage = FormatNumber(saleAverage);
    ProfitAverage = FormatNumber(profitAverage);
    GrossMargin = FormatQtyD(markup);
}

BOOL CSalesCalc2::OnInitDialog() {
    CDialog::OnInitDialog();
    // ShowSalesTotals leaves the averages, the markup and the cost text empty, so they must be
    // worked out before the loop below copies them to the controls.
    WorkOutFigures();
    const struct {
        int Id;
        const std::string& Text;
    } fields[] = {
        {IDC_SCALC_PROFIT_AVERAGE, ProfitAverage}, {IDC_SCALC_SALE_AVERAGE, SaleAverage},
        {IDC_SCALC_HANDLING, Handling},            {IDC_SCALC_GROSS_MARGIN, GrossMargin},
        {IDC_SCALC_COUNT, SalesCount},             {IDC_SCALC_GROSS_PROFIT, GrossProfit},
        {IDC_SCALC_TAXED, SubtotalTaxed},          {IDC_SCALC_TAX2, Tax2},
        {IDC_SCALC_TOTAL, Total},                  {IDC_SCALC_TOTAL_COST, TotalCost},
        {IDC_SCALC_TITLE, Title},                  {IDC_SCALC_UNTAXED, SubtotalUntaxed},
        {IDC_SCALC_TAX1, Tax1},                    {IDC_SCALC_TAX3, Tax3},
    };
    for (const auto& f : fields) SetDlgItemText(f.Id, f.Text);
    SetDlgItemText(IDC_SCALC_TAX1_LABEL, TermTable.Term(kTermTax1));
    SetDlgItemText(IDC_SCALC_TAX2_LABEL, TermTable.Term(kTermTax2));
    SetDlgItemText(IDC_SCALC_TAX3_LABEL, TermTable.Term(kTermTax3));
    SetDlgItemText(IDC_SCALC_HANDLING_LABEL, TermTable.Term(kTermHandling));
    SetDlgItemText(IDC_SCALC_TOTAL_LABEL, TermTable.Term(kTermTotal));
    return TRUE;
}

void CSalesCalc2::OnPrint() {
    // These references are not const, because the loop writes through them into the members. The
    // title is not in the list and keeps the caller's text with its line breaks.
    const struct {
        int Id;
        std::string& Text;
    } fields[] = {
        {IDC_SCALC_PROFIT_AVERAGE, ProfitAverage}, {IDC_SCALC_SALE_AVERAGE, SaleAverage},
        {IDC_SCALC_HANDLING, Handling},            {IDC_SCALC_GROSS_MARGIN, GrossMargin},
        {IDC_SCALC_COUNT, SalesCount},             {IDC_SCALC_GROSS_PROFIT, GrossProfit},
        {IDC_SCALC_TAXED, SubtotalTaxed},          {IDC_SCALC_TAX2, Tax2},
        {IDC_SCALC_TOTAL, Total},                  {IDC_SCALC_TOTAL_COST, TotalCost},
        {IDC_SCALC_UNTAXED, SubtotalUntaxed},      {IDC_SCALC_TAX1, Tax1},
        {IDC_SCALC_TAX3, Tax3},
    };
    for (const auto& f : fields) f.Text = GetDlgItemText(f.Id);
    // Built from the texts just read back, without another WorkOutFigures, so the averages and the
    // markup print as the window shows them.
    CSalesTotalsPrintout printout = SalesTotalsPrintout(*this, CDateTime::Now());
    PrintReport(printout.Header, printout.Body, printout.Widths, printout.Aligns, printout.Title, false);
}

// The markup prints as a locale number with two decimals.
CSalesTotalsPrintout SalesTotalsPrintout(const CSalesCalc2& totals, CDateTime today) {
    CSalesTotalsPrintout p;
    p.Title = "\n\n" + totals.Title + "\nPrint Date: " + FormatDateTime(today, kShortDate);
    p.Header = "\n\n";
    const std::string total = TermTable.Term(kTermTotal);
    p.Body = Line("Subtotal Taxed:", totals.SubtotalTaxed) + Line("Subtotal Untaxed:", totals.SubtotalUntaxed) +
             Line(TermTable.Term(kTermTax1), totals.Tax1) + Line(TermTable.Term(kTermTax2), totals.Tax2) +
             Line(TermTable.Term(kTermTax3), totals.Tax3) + Line(TermTable.Term(kTermHandling), totals.Handling) +
             Line(total, totals.Total) + Line("Profit:", totals.GrossProfit) + "\n" +
             Line(total + " " + TermTable.Term(kTermCost), totals.TotalCost) +
             Line("Gross Profit:", totals.GrossProfit) + Line("#Sales:", std::to_string(CountOf(totals.SalesCount))) +
             Line("Sales Avg:", totals.SaleAverage) + Line("Profit Avg:", totals.ProfitAverage) +
             Line("Gross Markup%", FormatNumberPlaces(ParseNumber(totals.GrossMargin), 2));
    // A body line holds a label and one value, so text stands only in columns 0 and 1; the
    // remaining columns simply get the value column's settings.
    for (int c = 0; c < kReportColumns; ++c) {
        p.Widths[c] = c == 0 ? 18 : 10;
        p.Aligns[c] = c == 0 ? kAlignLeft : kAlignRight;
    }
    return p;
}

// The sums go in as the window shows them: amounts as locale numbers, the count whole.
void ShowSalesTotals(const CSalesTotalsFigures& figures, const std::string& heading) {
    CSalesCalc2 totals;
    totals.Title = heading;
    totals.SalesCount = std::to_string(figures.Count);
    totals.SubtotalTaxed = FormatNumberD(figures.SubtotalTaxed);
    totals.SubtotalUntaxed = FormatNumberD(figures.SubtotalUntaxed);
    totals.Tax1 = FormatNumberD(figures.Tax1);
    totals.Tax2 = FormatNumberD(figures.Tax2);
    totals.Tax3 = FormatNumberD(figures.Tax3);
    totals.Handling = FormatNumberD(figures.Handling);
    totals.Total = FormatNumberD(figures.Total);
    totals.GrossProfit = FormatNumberD(figures.Gross);
    // Stays a number because the markup divides by it; TotalCost is made from it when the window
    // opens.
    totals.Cost = figures.Cost;
    totals.DoModal();
}
