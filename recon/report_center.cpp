/*
 * Runs the window that sets the business day and opens the sales charts and rankings. The day's
 * bounds and the first weekday are read from Head when the window opens, and each change is
 * written back through ChangeHead at once, with no separate save step. The chart buttons open
 * modal windows through RunChart. Both rankings share SellingReport, which asks for a period, sums
 * the units sold by product, keeps a bounded sorted table and shows it as text and chart.
 */
#include "recon/report_center.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/text.h"
#include "recon/hour_charts.h"
#include "recon/sales_charts.h"
#include "reports/group_reports.h"
#include "reports/product_sums.h"
#include "reports/reports.h"
#include "reportview/report_frame.h"
#include "reportview/sales_range.h"
#include "reportview/summary.h"
#include "resources/icons.h"
#include "resources/sales_charts.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/products.h"
#include "terms/datetext.h"
#include "terms/menuwords.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr UINT ID_SALES_SUMMARY = 33298;
constexpr int kRightGeneralReport = 35;
constexpr int kTermDescription = 22, kTermSold = 59;
constexpr int kShortDate = 0;

// The index is the value stored in Head.FirstDayOfWeek, 0 for Sunday, and the combo box is filled
// in this order, so the order must not change.
const char* const kWeekDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Firday", "Saturday"};

// What sets one ranking apart from the other. Kept limits the product rows; the "remaining" row
// comes on top of them, so the chart table must have room for Kept + 1 rows.
struct CRanking {
    const char* Heading;
    size_t Kept;
    bool Descending;
    const char* ChartTitle;
    int Slot;
};
const CRanking kBest = {"Best Selling Items\r\n", 20, true, "Top Selling Items", 0x1b};
const CRanking kWorst = {"Worst Selling Items\r\n", 254, false, "Worst Selling Items", 0x1c};

std::string Percent(double value, double total) {
    // A period without units sold gives every row 0 percent.
    return FormatNumberD(total != 0 ? value / total * 100 : 0);
}

// Ends without a report when the period dialog is cancelled or the sums cannot be allocated.
void SellingReport(const CRanking& ranking) {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CChartTable chart;
    chart.Clear();
    CProductSums sums;
    if (!sums.Allocate()) return;
    CReportFields fields;
    fields.Title = ranking.Heading + DateLine(range.Start, range.End) + "\r\n\r\n";
    fields.Header = Word(kTermDescription) + "\t%\t" + Word(kTermSold) + "\r\n";
    sums.Scan(range.Start, range.End);

    const auto& quantities = sums.Quantity;
    double total = 0;
    {
        // Held while the product descriptions are read, and released before the report is put
        // together and shown.
        std::lock_guard lock(ProductIndexMutex());
        // A quantity and a summary belong together by index, so the loop stops at the shorter of
        // the two arrays.
        const size_t count = std::min(quantities.size(), ProductSummaries.size());
        for (size_t at = 0; at < count; ++at) {
            const float q = static_cast<float>(quantities[at]);
            const std::string label = FieldText(ProductSummaries[at].Description).substr(0, 49);
            // While the table has room a product is appended. Once it is full, the last row is the
            // weakest kept, since the table is sorted after every insertion; a better product
            // takes its place, and any other gets slot = Kept, which means dropped. With 20 kept
            // and a last value of 3, a quantity of 5 goes into index 19 and is sorted up, while
            // another 3 is dropped, so the earlier product wins a tie.
            size_t slot = static_cast<size_t>(chart.Count);
            if (slot < ranking.Kept) {
                ++chart.Count;
            } else {
                const float last = chart.Values[slot - 1];
                if (ranking.Descending ? last < q : last > q) slot -= 1;
                else slot = ranking.Kept;
            }
            if (slot < ranking.Kept) {
                SetFieldText(chart.Labels[slot], label);
                chart.Values[slot] = q;
                SortNamedValues(chart, ranking.Descending);
            }
            // Dropped products count too, so the percentages are shares of the whole period and
            // not of the rows shown.
            total += q;
        }
    }
    chart.Total = static_cast<float>(total);
    SetFieldText(chart.Title, ranking.ChartTitle);
    double kept = 0;
    for (int n = 0; n < chart.Count; ++n) {
        const double v = chart.Values[n];
        fields.Body += FieldText(chart.Labels[n]) + "\t" + Percent(v, total) + "\t" + FormatQty(chart.Values[n]) + "\r\n";
        kept += v;
    }
    // With 200 units in all and 150 in the kept rows, the last row shows 50 units and 25 percent.
    // It is added after the loop above so that it does not count as kept, and it appears even when
    // nothing remains.
    const double remaining = total - kept;
    SetFieldText(chart.Labels[chart.Count], "remaining");
    chart.Values[chart.Count] = static_cast<float>(remaining);
    ++chart.Count;
    fields.Body += "(remaining)\t" + Percent(remaining, total) + "\t" + FormatQtyD(remaining) + "\r\n";

    fields.AlignLeftUpTo(1);
    // Only the address is stored here, so the local chart has to live until ShowReport returns.
    fields.Chart = &chart;
    fields.Slot = ranking.Slot;
    ShowReport(fields);
}

template <typename Chart>
void RunChart(CWnd* parent) {
    Chart chart(parent);
    chart.DoModal();
}

}  // namespace

BEGIN_MESSAGE_MAP(CReportCenter, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_RCT_START_OF_DAY, OnDayBoundChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_RCT_END_OF_DAY, OnDayBoundChange)
    ON_CBN_SELCHANGE(IDC_RCT_FIRST_DAY, OnFirstDayChange)
    ON_BN_CLICKED(IDC_RCT_WEEK, OnTrendWeek)
    ON_BN_CLICKED(IDC_RCT_MONTH, OnTrendMonth)
    ON_BN_CLICKED(IDC_RCT_HOUR, OnHourOfDay)
    ON_BN_CLICKED(IDC_RCT_HOUR_OF_WEEK, OnHourOfWeek)
    ON_BN_CLICKED(IDC_RCT_BEST, OnBestSelling)
    ON_BN_CLICKED(IDC_RCT_WORST, OnWorstSelling)
    ON_BN_CLICKED(IDC_RCT_TOP_CUSTOMER, OnTopCustomers)
    ON_BN_CLICKED(IDC_RCT_DEPT, OnDepartments)
    ON_COMMAND(ID_SALES_SUMMARY, OnSalesSummary)
END_MESSAGE_MAP()

CReportCenter::CReportCenter(CWnd* parent)
    : CDialog(IDD_REPORT_CENTER, parent), StartOfDay(CDateTime::Now()), EndOfDay(CDateTime::Now()) {}

BOOL CReportCenter::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CMenu* menu = GetMenu()) {
        ApplyTermsToReportMenu(menu);
        DrawMenuBar();
    }
    StartPicker.SubclassDlgItem(IDC_RCT_START_OF_DAY, this);
    EndPicker.SubclassDlgItem(IDC_RCT_END_OF_DAY, this);
    StartPicker.SetFormat("HH:mm");
    EndPicker.SetFormat("HH:mm");
    // The settings are copied under the lock, and the controls are filled after it is released.
    int firstDay = 0;
    {
        std::lock_guard lock(HeadMutex);
        StartOfDay = Head.StartOfDay;
        EndOfDay = Head.EndOfDay;
        firstDay = Head.FirstDayOfWeek;
    }
    StartPicker.SetTime(StartOfDay);
    EndPicker.SetTime(EndOfDay);

    const std::pair<int, UINT> pictures[] = {
        {IDC_RCT_WEEK, IDI_RCT_WEEK},         {IDC_RCT_MONTH, IDI_RCT_MONTH}, {IDC_RCT_HOUR, IDI_RCT_HOUR},
        {IDC_RCT_HOUR_OF_WEEK, IDI_RCT_HOUR_OF_WEEK}, {IDC_RCT_WORST, IDI_RCT_WORST},
        {IDC_RCT_TOP_CUSTOMER, IDI_RCT_TOP_CUSTOMER}, {IDC_RCT_BEST, IDI_RCT_BEST}, {IDC_RCT_DEPT, IDI_RCT_DEPT},
        {static_cast<int>(IDOK), IDI_CANCEL},
    };
    // The nine pictures fill Buttons exactly; a tenth needs a larger array in the class.
    for (size_t k = 0; k < std::size(pictures); ++k) {
        Buttons[k].SubclassDlgItem(pictures[k].first, this);
        Buttons[k].SetIcon(pictures[k].second, 32, 32);
    }
    const std::pair<int, int> captions[] = {{IDC_RCT_WEEK_LABEL, 501},  {IDC_RCT_MONTH_LABEL, 366},
                                            {IDC_RCT_BEST_LABEL, 364},  {IDC_RCT_WORST_LABEL, 365},
                                            {IDC_RCT_TOP_CUSTOMER_LABEL, 362}, {IDC_RCT_DEPT_LABEL, 58}};
    for (const auto& [id, term] : captions) SetDlgItemText(id, TermTable.Term(term));

    FirstDayList.SubclassDlgItem(IDC_RCT_FIRST_DAY, this);
    for (const char* day : kWeekDays) FirstDayList.AddString(day);
    FirstDayList.SetCurSel(firstDay);
    return TRUE;
}

// Stores both bounds whichever picker changed, since both pickers report to the same handler.
void CReportCenter::SaveDayBounds() {
    StartPicker.GetTime(StartOfDay);
    EndPicker.GetTime(EndOfDay);
    const CDateTime start = StartOfDay, end = EndOfDay;
    (void)ChangeHead([&](CHead& head) {
        head.StartOfDay = start;
        head.EndOfDay = end;
    });
}

void CReportCenter::OnDayBoundChange(NMHDR*, LRESULT* result) {
    SaveDayBounds();
    *result = 0;
}

void CReportCenter::OnFirstDayChange() {
    const int day = FirstDayList.GetCurSel();
    // GetCurSel gives -1 when nothing is selected, which the cast to a byte would turn into 255.
    if (day < 0 || day > 6) return;
    (void)ChangeHead([day](CHead& head) { head.FirstDayOfWeek = static_cast<uint8_t>(day); });
}

// The week button opens C12Month, whose bars are weeks; CSalesMonth has one bar for each month.
void CReportCenter::OnTrendWeek() { RunChart<C12Month>(this); }
void CReportCenter::OnTrendMonth() { RunChart<CSalesMonth>(this); }
void CReportCenter::OnHourOfDay() { RunChart<CSalesHour>(this); }
void CReportCenter::OnHourOfWeek() { RunChart<CSalesDay>(this); }
void CReportCenter::OnBestSelling() { SellingReport(kBest); }
void CReportCenter::OnWorstSelling() { SellingReport(kWorst); }
void CReportCenter::OnTopCustomers() { ReportTopCustomers(); }
void CReportCenter::OnDepartments() { ReportDeptSales(); }

void CReportCenter::OnSalesSummary() {
    // Constructed before the right is checked and alive until the report returns.
    CKeepSecurity keep;
    if (AccessRefused(kRightGeneralReport)) return;
    ReportSalesSummary();
}
