/*
 * Draws two trend windows, one by weeks and one by months, each with a panel of margin bars above
 * a panel of sales bars. When a window opens, SetUp fixes the layout, a list of period starts is
 * built, GatherTrendFigures sums the invoices into those periods, and Prepare derives the margins
 * and the scales. Painting only reads these results, so that order has to be kept. A list of
 * period starts holds one date more than there are periods, the last one being the end of the last
 * period.
 */
#include "recon/sales_charts.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/format.h"
#include "platform/text.h"
#include "recon/clock.h"
#include "recon/invoice_headers.h"
#include "resources/sales_charts.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/sale_record.h"

namespace {

// Starting points for the search of the extremes. Prepare also takes a high still equal to
// kStartHigh as the sign that no value was seen.
constexpr float kStartHigh = -99999, kStartLow = 99999;
// The margin is a ratio, so 4 stands for 400 percent.
constexpr float kMarginCap = 4;
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);
constexpr int kFrame = 10;
constexpr int kLabelPixels = 14;
constexpr int kMaxLabels = 8;

// A span under Below gets this Step between grid lines. The first row that fits is taken, so the
// rows must stay in ascending order.
struct CStepRow {
    double Below;
    double Step;
};
const CStepRow kSteps[] = {
    {50, 10},         {100, 20},        {125, 25},        {300, 50},        {500, 100},        {750, 150},
    {1000, 200},      {1250, 250},      {1500, 300},      {2000, 400},      {2500, 500},       {3750, 750},
    {5000, 1000},     {10000, 2000},    {25000, 5000},    {50000, 10000},   {100000, 20000},   {125000, 25000},
    {300000, 50000},  {500000, 100000}, {750000, 150000}, {1000000, 200000},
};

CRect Grown(const CRect& r, int by) { return CRect(r.left - by, r.top - by, r.right + by, r.bottom + by); }

void SunkenFrame(CDC& dc, CRect r, CBrush& fill) {
    dc.FillRect(&r, &fill);
    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
}

// The box is centred on the height of v, so that its middle can serve as the grid line. With the
// panel's bottom at 150, a scale of 25, v = 100, a divisor of 100 and h = 16, the bottom is 150 -
// 25 + 8 = 133, the top 117 and the middle 125. The divisor is 100 for margins, whose labels are
// percents while the scale is in pixels per whole ratio.
CRect LabelRect(int v, float scale, double divisor, const CRect& panel, int h) {
    const int bottom = static_cast<int>(panel.bottom - scale * v / divisor + h / 2);
    return CRect(5, bottom - h, panel.left - kFrame - 5, bottom);
}

// Steps up from low and stops past high or at kMaxLabels. From 0 to 430 with step 100 the labels
// are 0, 100, 200, 300 and 400; when low equals high, that single value is the only label.
std::vector<int> AxisLabels(double low, double high, double step) {
    std::vector<int> labels;
    for (int i = 0; i < kMaxLabels; ++i) {
        const double v = low + i * step;
        if (v > high) break;
        labels.push_back(static_cast<int>(v));
    }
    return labels;
}

void PaintAxis(CDC& dc, const std::vector<int>& labels, const CTrendFigures& f, bool margin, int h) {
    const CRect& panel = margin ? f.MarginRect : f.SalesRect;
    for (int v : labels) {
        CRect r = margin ? f.MarginLabelRect(v, h) : f.SalesLabelRect(v, h);
        dc.DrawText(margin ? StrFormatInt("%i%%", v) : StrFormatInt("%i", v), &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        // Taken from the label's box, so the line and its text cannot drift apart.
        const int y = (r.top + r.bottom) / 2;
        dc.MoveTo(panel.left, y);
        dc.LineTo(panel.right, y);
    }
}

}  // namespace

// The limits are exclusive: a span of 49 gives step 10, a span of 50 already gives 20.
double ChartGridStep(double span) {
    for (const CStepRow& row : kSteps)
        if (span < row.Below) return row.Step;
    // From a million up to ten million the step of the next band keeps the labels few.
    if (span > 99999999) return 1000000;
    return 500000;
}

// Sizes and zeroes the figures, so it has to run before they are filled. Step is the distance from
// one bar's left edge to the next and may be a fraction; BarWidth is whole pixels.
void CTrendFigures::Layout(int periods, const CRect& margin, const CRect& sales, float step, int barWidth) {
    Periods = periods;
    Cost.assign(static_cast<size_t>(periods), 0);
    Sales.assign(static_cast<size_t>(periods), 0);
    Margin.assign(static_cast<size_t>(periods), 0);
    MarginRect = margin;
    SalesRect = sales;
    Step = step;
    BarWidth = barWidth;
}

// Turns sales and cost into margins, then finds the extremes and the pixels per unit of both
// panels. Needs Cost and Sales to be as long as Margin, as Layout leaves them.
void CTrendFigures::Prepare() {
    MarginHigh = SalesHigh = kStartHigh;
    MarginLow = SalesLow = kStartLow;
    for (size_t i = 0; i < Margin.size(); ++i) {
        if (Cost[i] == 0) {
            // Without a cost there is no ratio: sales then show the cap and no sales show 0. Such
            // a period is left out of the margin's high and low, so it does not set the scale.
            Margin[i] = Sales[i] != 0 ? kMarginCap : 0;
        } else {
            // The profit is measured against the cost, not the sales: sales of 100 on a cost of 40
            // give 1.5, or 150 percent. A loss shows as 0.
            Margin[i] = std::clamp((Sales[i] - Cost[i]) / Cost[i], 0.0f, kMarginCap);
            MarginHigh = std::max(MarginHigh, Margin[i]);
            MarginLow = std::min(MarginLow, Margin[i]);
        }
        SalesHigh = std::max(SalesHigh, Sales[i]);
        SalesLow = std::min(SalesLow, Sales[i]);
    }
    // No period with a cost: the margin axis is the single line 0 instead of a negative scale.
    if (MarginHigh == kStartHigh) MarginHigh = 0;
    if (SalesHigh == kStartHigh) SalesHigh = 0;
    // The axis begins at 0 unless a value is negative. Sales from 200 to 500 in a panel 100 pixels
    // high thus get 100 / 500 = 0.2 pixels per unit, and the bars keep their true proportions.
    if (MarginLow > 0) MarginLow = 0;
    if (SalesLow > 0) SalesLow = 0;
    if (MarginLow == MarginHigh) MarginLow = 0;
    // Equal extremes, as when no margin was found, would divide by zero; the scale is then 1.
    MarginScale = MarginHigh == MarginLow ? 1 : static_cast<float>(MarginRect.Height()) / (MarginHigh - MarginLow);
    SalesScale = SalesHigh == SalesLow ? 1 : static_cast<float>(SalesRect.Height()) / (SalesHigh - SalesLow);
}

CRect CTrendFigures::MarginBar(int i) const {
    const int left = static_cast<int>(i * Step + MarginRect.left) + 1;
    // The height is the distance from the low end of the axis. With a low of 0, a scale of 40 and
    // the bottom at 150, a margin of 1.5 puts the top at 90.
    const int top = static_cast<int>(MarginRect.bottom + MarginLow * MarginScale - Margin[static_cast<size_t>(i)] * MarginScale);
    return CRect(left, top, left + BarWidth, MarginRect.bottom);
}

// Bars rise from SalesLow, not from 0: with a low of -100 and a scale of 0.2, a period with sales
// of 0 has a bar 20 pixels high, and the lowest period has none.
CRect CTrendFigures::SalesBar(int i) const {
    const int left = static_cast<int>(i * Step + SalesRect.left) + 1;
    const int top = static_cast<int>(SalesRect.bottom + SalesLow * SalesScale - Sales[static_cast<size_t>(i)] * SalesScale);
    return CRect(left, top, left + BarWidth, SalesRect.bottom);
}

// Works in percent: a high of 1.5 is a span of 150, which takes step 50 and gives 0, 50, 100 and
// 150.
std::vector<int> CTrendFigures::MarginLabels() const {
    return AxisLabels(MarginLow * 100.0, MarginHigh * 100.0, ChartGridStep((MarginHigh - MarginLow) * 100.0));
}

std::vector<int> CTrendFigures::SalesLabels() const {
    return AxisLabels(SalesLow, SalesHigh, ChartGridStep(static_cast<double>(SalesHigh) - SalesLow));
}

CRect CTrendFigures::MarginLabelRect(int v, int h) const { return LabelRect(v, MarginScale, 100, MarginRect, h); }
CRect CTrendFigures::SalesLabelRect(int v, int h) const { return LabelRect(v, SalesScale, 1, SalesRect, h); }

// Replaces both vectors with one sum for each period. The starts must be in ascending order,
// because the period is found by binary search; fewer than two starts give empty results.
void GatherTrendFigures(const std::vector<CDateTime>& periodStarts, std::vector<float>& sales,
                        std::vector<float>& cost) {
    const size_t periods = periodStarts.empty() ? 0 : periodStarts.size() - 1;
    sales.assign(periods, 0);
    cost.assign(periods, 0);
    if (periods == 0) return;
    // Summed in doubles and narrowed to float only at the end, so that cents are not lost along
    // the way.
    std::vector<double> salesSums(periods, 0), costSums(periods, 0);
    (void)ForEachInvoiceHeader([&](const CSaleRecord& sale) {
        if (!sale.Paid || (sale.VoidFlags & kSaleVoided) || !sale.SaleTime.IsValid()) return;
        const double t = sale.SaleTime.Value;
        // Also guards the search below: a time before the first start would make the index wrap
        // below 0, and one at or past the last start would index beyond the sums.
        if (t < periodStarts.front().Value || t >= periodStarts.back().Value) return;
        // Finds the first start after t; the period is the one before it. With starts 10, 17 and
        // 24, a sale at exactly 17 finds 24 at index 2 and falls into period 1, so a boundary
        // belongs to the later period.
        const auto next = std::upper_bound(periodStarts.begin(), periodStarts.end(), t,
                                           [](double value, const CDateTime& d) { return value < d.Value; });
        const size_t period = static_cast<size_t>(next - periodStarts.begin()) - 1;
        salesSums[period] += RoundCents(sale.Subtotal);
        costSums[period] += RoundCents(sale.CostTotal);
    });
    for (size_t i = 0; i < periods; ++i) {
        sales[i] = static_cast<float>(salesSums[i]);
        cost[i] = static_cast<float>(costSums[i]);
    }
}

std::vector<CDateTime> TrendWeekStarts(CDateTime today, int firstDayOfWeek) {
    constexpr int kWeeks = 56;
    CDateTime::Parts parts;
    if (!today.GetParts(parts)) return {};
    // The remainder of a negative number is negative in C++, so 7 is added before the second one:
    // a difference of -2 becomes 5 days back.
    const int back = ((parts.DayOfWeek - firstDayOfWeek) % 7 + 7) % 7;
    const double thisWeek = today.DateOnly().Value - back;
    std::vector<CDateTime> starts;
    // Runs down to -1 to add the start of next week, which closes the current one: 57 starts for
    // 56 weeks.
    for (int w = kWeeks - 1; w >= -1; --w) starts.push_back(CDateTime{thisWeek - 7.0 * w, CDateTime::valid});
    return starts;
}

std::vector<CDateTime> TrendMonthStarts(CDateTime today) {
    CDateTime::Parts parts;
    if (!today.GetParts(parts)) return {};
    std::vector<CDateTime> starts;
    int year = parts.Year - 1, month = parts.Month;
    // Fourteen starts make 13 months: in May they run from May of last year to June of this year,
    // so the current month is the last period.
    for (int k = 0; k <= 13; ++k) {
        starts.push_back(CDateTime::FromParts(year, month, 1));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return starts;
}

// The label of the month k months after the given one, carrying into the next year: month 11 of
// 2023 with k = 3 gives index 13, which is month 2 of 2024.
std::string MonthLabel(int year, int month, int k) {
    const int index = month - 1 + k;
    const int y = year + index / 12, m = index % 12 + 1;
    return FormatTwo("%2u / %02u", m, y - 2000);
}

BEGIN_MESSAGE_MAP(CTrendChart, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTrendChart::CTrendChart(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void CTrendChart::OnPaint() {
    CPaintDC dc(this);
    Paint(dc);
}

// The caller owns the font and must select the returned one back before the label font is
// destroyed.
CFont* SelectLabelFont(CDC& dc, CFont& font) {
    font.CreateFont(kLabelPixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH,
                    FieldText(LocalSet.ScreenFont));
    return dc.SelectObject(&font);
}

std::string FormatTwo(const char* format, int first, int second) {
    const FormatDetail::Value values[] = {{FormatDetail::Arg::Int, first}, {FormatDetail::Arg::Int, second}};
    return FormatDetail::Apply(format, values, 2);
}

void CTrendChart::Paint(CDC& dc) {
    const CTrendFigures& f = Figures;
    // Measured before the label font is selected, so h is the line height of the window's own
    // font, also where it is passed to PaintMonthLabels.
    const int h = dc.GetTextExtent("Height").cy;
    CBrush white(kWhite), blue(kBlue), red(kRed);
    dc.SetBkMode(TRANSPARENT);

    const CRect marginFrame = Grown(f.MarginRect, kFrame);
    SunkenFrame(dc, marginFrame, white);
    PaintAxis(dc, f.MarginLabels(), f, true, h);
    CRect title(marginFrame.left, marginFrame.top - h, marginFrame.right, marginFrame.top);
    dc.DrawText(MarginTitle, &title, DT_CENTER | DT_SINGLELINE);

    const CRect salesFrame = Grown(f.SalesRect, kFrame);
    SunkenFrame(dc, salesFrame, white);
    PaintAxis(dc, f.SalesLabels(), f, false, h);
    title = CRect(salesFrame.left, salesFrame.top - 20, salesFrame.right, salesFrame.top);
    dc.DrawText(SalesTitle, &title, DT_CENTER | DT_SINGLELINE);

    {
        CFont labelFont;
        // The old font goes back in before the block ends, because labelFont is destroyed there
        // and must not be selected then.
        CFont* old = SelectLabelFont(dc, labelFont);
        PaintMonthLabels(dc, h);
        if (old) dc.SelectObject(old);
    }

    // The bars are painted last, so they cover the grid lines.
    for (int i = 0; i < f.Periods; ++i) {
        CRect bar = f.MarginBar(i);
        SunkenFrame(dc, bar, red);
        bar = f.SalesBar(i);
        SunkenFrame(dc, bar, blue);
    }
}

C12Month::C12Month(CWnd* parent) : CTrendChart(IDD_12MONTH, parent) {
    MarginTitle = "Profit Margin";
    SalesTitle = "Weekly Sales";
}

void C12Month::SetUp(CDateTime today) {
    constexpr int kWeeks = 56, kWidth = 676;
    Figures.Layout(kWeeks, CRect(100, 50, 776, 150), CRect(100, 200, 776, 300), (kWidth + 1) / static_cast<float>(kWeeks),
                   kWidth / kWeeks);
    CDateTime yearAgo = today;
    yearAgo.Value -= 365;
    CDateTime::Parts parts;
    if (yearAgo.GetParts(parts)) {
        FirstLabelYear = parts.Year;
        FirstLabelMonth = parts.Month;
    }
}

BOOL C12Month::OnInitDialog() {
    CDialog::OnInitDialog();
    // Read once, so that the labels and the periods come from the same moment even around
    // midnight.
    const CDateTime today = ReconNow();
    SetUp(today);
    int firstDay = 0;
    {
        std::lock_guard lock(HeadMutex);
        firstDay = Head.FirstDayOfWeek % 7;
    }
    // The 56 periods returned must match the count given to Layout, since Prepare and the painting
    // index by that count.
    GatherTrendFigures(TrendWeekStarts(today, firstDay), Figures.Sales, Figures.Cost);
    Figures.Prepare();
    return TRUE;
}

void C12Month::PaintMonthLabels(CDC& dc, int h) {
    constexpr int kWidth = 676, kBoxes = 13;
    CBrush white(kWhite);
    const int left = Figures.SalesRect.left, top = Figures.SalesRect.bottom + kFrame + 1;
    for (int k = 0; k < kBoxes; ++k) {
        // Multiplied before dividing, so that rounding would not add up from box to box. The 13
        // boxes divide the width evenly and are not tied to single week bars.
        const int x = left + kWidth * k / kBoxes;
        CRect box(x, top, x + kWidth / kBoxes, top + h);
        dc.FillRect(&box, &white);
        dc.DrawText(MonthLabel(FirstLabelYear, FirstLabelMonth, k), &box, DT_CENTER | DT_SINGLELINE);
        dc.DrawEdge(&box, EDGE_SUNKEN, BF_RECT);
    }
}

CSalesMonth::CSalesMonth(CWnd* parent) : CTrendChart(IDD_SALES_MONTH, parent) {
    MarginTitle = "Margin";
    SalesTitle = "Monthly Sales";
}

void CSalesMonth::SetUp(CDateTime today) {
    constexpr int kMonths = 13, kWidth = 611;
    Figures.Layout(kMonths, CRect(100, 30, 711, 150), CRect(100, 190, 711, 310), kWidth / static_cast<float>(kMonths),
                   kWidth / kMonths);
    CDateTime::Parts parts;
    if (today.GetParts(parts)) {
        // The same month as the first start of TrendMonthStarts, so that label and bar with the
        // same index name the same month.
        FirstLabelYear = parts.Year - 1;
        FirstLabelMonth = parts.Month;
    }
}

BOOL CSalesMonth::OnInitDialog() {
    CDialog::OnInitDialog();
    const CDateTime today = ReconNow();
    SetUp(today);
    GatherTrendFigures(TrendMonthStarts(today), Figures.Sales, Figures.Cost);
    Figures.Prepare();
    return TRUE;
}

void CSalesMonth::PaintMonthLabels(CDC& dc, int h) {
    constexpr int kWidth = 611, kBoxes = 13;
    CBrush white(kWhite);
    const int top = Figures.SalesRect.bottom + kFrame + 5;
    // Two lines of the label font may be taller than two of the window's: the box holds them.
    const int height = std::max(2 * h, 3 + 2 * dc.GetTextExtent("0").cy + 2);
    for (int u = 0; u < kBoxes; ++u) {
        // The same formula as the bars' left edge, which puts each box right under its bar: box 1
        // begins at 47 + 100 + 1 = 148.
        const int x = static_cast<int>(u * Figures.Step + Figures.SalesRect.left) + 1;
        CRect box(x, top, x + kWidth / kBoxes, top + height);
        dc.FillRect(&box, &white);
        dc.DrawEdge(&box, EDGE_SUNKEN, BF_RECT);
        CRect text = box;
        text.top += 3;
        dc.DrawText(MonthLabel(FirstLabelYear, FirstLabelMonth, u) + "\n" +
                        StrFormatDouble("%.0f", Figures.Sales[static_cast<size_t>(u)]),
                    &text, DT_CENTER | DT_NOCLIP);
        // Drawn again because DT_NOCLIP lets the text run over the edge drawn before it.
        dc.DrawEdge(&box, EDGE_SUNKEN, BF_RECT);
    }
}
