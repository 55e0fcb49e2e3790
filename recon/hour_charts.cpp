/*
 * Sums sale subtotals by hour and by weekday from one pass over the invoice headers and draws them
 * in two dialogs, as bars and as a shaded grid. In both, LoadData reads the date pickers, gathers
 * into fresh sums, copies them into Figures and calls Prepare, which derives scale and layout.
 * Paint only reads Figures, so new values must go through Prepare before they are drawn. A date
 * change runs this whole path and repaints at once.
 */
#include "recon/hour_charts.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/file.h"
#include "store/localset.h"
#include "store/money.h"
#include "platform/format.h"
#include "recon/invoice_headers.h"
#include "recon/sales_charts.h"
#include "resources/sales_charts.h"
#include "store/sale_record.h"
#include "store/scans.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kFrame = 10;

const COLORREF kBands[10] = {RGB(220, 255, 255), RGB(195, 240, 225), RGB(170, 225, 195), RGB(145, 210, 165),
                             RGB(120, 195, 135), RGB(95, 180, 105),   RGB(70, 165, 75),   RGB(45, 150, 45),
                             RGB(20, 135, 15),   RGB(0, 120, 0)};

const char* const kHourLabels[24] = {"12am", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                     "12pm", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
const char* const kRowLabels[24] = {"12:00 AM", "1:00", "2:00", "3:00", "4:00", "5:00", "6:00 AM", "7:00",
                                    "8:00",     "9:00", "10:00", "11:00", "12:00 PM", "1:00", "2:00", "3:00",
                                    "4:00",     "5:00", "6:00 PM", "7:00", "8:00", "9:00", "10:00", "11:00"};
const char* const kDays[7] = {"Mon", "Tue", "Wed", "Thr", "Fri", "Sat", "Sun"};

CRect Grown(const CRect& r, int by) { return CRect(r.left - by, r.top - by, r.right + by, r.bottom + by); }

void SunkenBox(CDC& dc, CRect r, COLORREF colour) {
    CBrush fill(colour);
    dc.FillRect(&r, &fill);
    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
}

// The range of the pickers: from the first day's midnight to the last day's time.
void ReadRange(CDateTimeCtrl& first, CDateTimeCtrl& last, CDateTime& from, CDateTime& to) {
    first.GetTime(from);
    last.GetTime(to);
}

}  // namespace

bool GatherHourSums(CDateTime start, CDateTime end, CHourSums& sums) {
    // Summed in double and turned to float once at the end, so that many small additions do not
    // each lose a fraction to rounding.
    double hours[24] = {}, cells[7][24] = {};
    const bool opened = ForEachInvoiceHeader([&](const CSaleRecord& sale) {
        const CDateTime& t = sale.SaleTime;
        if (!t.IsValid() || t.Value < start.Value || t.Value > end.Value) return;
        CDateTime::Parts parts;
        if (!t.GetParts(parts)) return;
        const double subtotal = RoundCents(sale.Subtotal);
        hours[parts.Hour] += subtotal;
        // DayOfWeek counts from Sunday as 0, the rows from Monday: Monday 1 becomes (1 + 6) % 7 =
        // 0 and Sunday 0 becomes 6.
        cells[(parts.DayOfWeek + 6) % 7][parts.Hour] += subtotal;
    });
    if (!opened) return false;
    for (int h = 0; h < 24; ++h) {
        // Adds to what the caller passed in, so a caller that wants this range alone must hand
        // over fresh sums.
        sums.Hour[h] += static_cast<float>(hours[h]);
        for (int d = 0; d < 7; ++d) sums.Cell[d][h] += static_cast<float>(cells[d][h]);
    }
    return true;
}

void CHourFigures::Prepare() {
    High = -99999;
    Low = 99999;
    for (float v : Hour) {
        High = std::max(High, v);
        Low = std::min(Low, v);
    }
    // Equal totals in all 24 hours, as with no sale at all, would make the next line divide by
    // zero.
    if (High == Low) High = Low + 1;
    // Pixels per unit of money: with Low 0 and High 500 the 100 pixel graph gives 0.2, so an hour
    // of 250 gets a bar 50 pixels high.
    Scale = static_cast<float>(Graph.Height()) / (High - Low);
    Step = (600 - 70) / 24.0f;
}

// Needs Prepare first. The 70 and 150 repeat the left and bottom of Graph, so moving Graph means
// changing them too. An hour equal to Low has no height. Bars end 2 pixels before the next slot:
// hour 0 spans 70 to 90, hour 1 starts at 92.
CRect CHourFigures::Bar(int hour) const {
    const int left = static_cast<int>(hour * Step + 70);
    const int right = static_cast<int>((hour + 1) * Step + 70 - 2);
    const int top = static_cast<int>(150 - (Hour[hour] - Low) * Scale);
    return CRect(left, top, right, 150);
}

// Blue at midnight, red around noon, green at the day's end. The arithmetic is in integers, so
// each product must come before its division. Hour 0 gives (30, 0, 200), hour 12 (135, 0, 15) and
// hour 23 (30, 200, 3).
COLORREF HourColour(int hour) {
    const int d = hour;
    if (d <= 12) return RGB(255 * d / 23 + 30 * (13 - d) / 13, 0, 200 * (13 - d) / 13);
    return RGB(30 * d / 23 + 255 * (23 - d) / 23, 200 * d / 23, 3 * d / 23);
}

void CDayFigures::Prepare() {
    Grid = CRect(80, 34, 599, 380);
    // The limits start crossed, so the first non-zero cell replaces both; if there is none, they
    // stay crossed and Rows returns 0.
    FirstHour = 99999;
    LastHour = -99999;
    float high = -9999, low = 9999;
    for (int d = 0; d < 7; ++d)
        for (int h = 0; h < 24; ++h) {
            const float v = Cell[d][h];
            if (v != 0) {
                FirstHour = std::min(FirstHour, h);
                LastHour = std::max(LastHour, h);
            }
            high = std::max(high, v);
            low = std::min(low, v);
        }
    Range = high - low;
    // Without a sale no hour is shown and the grid keeps its full height.
    const int n = Rows();
    // Gives each row a whole number of pixels: 12 rows get 346 / 12 = 28 each, so the height
    // becomes 336 and the bottom 370.
    if (n > 0) Grid.bottom = Grid.top + ((380 - 34) / n) * n;
}

int CDayFigures::Rows() const { return LastHour >= FirstHour ? LastHour - FirstHour + 1 : 0; }

// Hours climb from the bottom, with FirstHour lowest. A cell is one pixel larger than its slot, so
// neighbours share a border: day 0 spans 80 to 155 and day 1 starts at 154. Counting at least one
// row keeps the division valid without sales.
CRect CDayFigures::CellRect(int day, int hour) const {
    const int n = std::max(Rows(), 1);
    const float ch = static_cast<float>(Grid.Height()) / n, cw = static_cast<float>(Grid.Width()) / 7;
    const int left = static_cast<int>(day * cw) + Grid.left;
    const int bottom = Grid.bottom - static_cast<int>((hour - FirstHour) * ch);
    return CRect(left, bottom - static_cast<int>(ch) - 1, left + static_cast<int>(cw) + 1, bottom);
}

int CDayFigures::Band(float value) const {
    // Every cell equal: a sale is as high as the week goes.
    if (Range == 0) return 9;
    // With a Range of 500, a value of 250 is in band 5. A value equal to Range gives 10, and a
    // negative one can fall below 0; the clamp brings both back to the ten bands.
    return std::clamp(static_cast<int>(value / Range * 10), 0, 9);
}

COLORREF BandColour(int band) { return kBands[std::clamp(band, 0, 9)]; }

BEGIN_MESSAGE_MAP(CSalesHour, CDialog)
    ON_WM_PAINT()
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CHART_FIRST_DAY, OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CHART_LAST_DAY, OnDateChange)
END_MESSAGE_MAP()

CSalesHour::CSalesHour(CWnd* parent)
    : CDialog(IDD_SALES_HOUR, parent), From(CDateTime::Now()), To(CDateTime::Now()) {}

BOOL CSalesHour::OnInitDialog() {
    CDialog::OnInitDialog();
    FirstDay.SubclassDlgItem(IDC_CHART_FIRST_DAY, this);
    LastDay.SubclassDlgItem(IDC_CHART_LAST_DAY, this);
    Figures.Graph = CRect(70, 50, 600, 150);
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) == 0) {
        invoices.Close();
        From = FirstSalesDate();
        To = LastSalesDate();
    }
    // The pickers must be set before LoadData, which reads the range back from them and overwrites
    // From and To.
    FirstDay.SetTime(From);
    LastDay.SetTime(To);
    // Without "Invoices" the pass finds nothing and the chart shows its empty bars.
    LoadData();
    return TRUE;
}

void CSalesHour::LoadData() {
    ReadRange(FirstDay, LastDay, From, To);
    CHourSums sums;
    GatherHourSums(From.DateOnly(), To, sums);
    std::copy(std::begin(sums.Hour), std::end(sums.Hour), Figures.Hour);
    Figures.Prepare();
}

void CSalesHour::OnDateChange(NMHDR*, LRESULT* result) {
    LoadData();
    // The background is erased because the texts are drawn transparent and old digits would show
    // through. UpdateWindow then paints without waiting for the message queue.
    Invalidate(TRUE);
    UpdateWindow();
    *result = 0;
}

void CSalesHour::OnPaint() {
    CPaintDC dc(this);
    Paint(dc);
}

void CSalesHour::Paint(CDC& dc) {
    const CHourFigures& f = Figures;
    const CSize text = dc.GetTextExtent("12pm");
    const CRect frame = Grown(f.Graph, kFrame);
    SunkenBox(dc, frame, kWhite);
    dc.SetBkMode(TRANSPARENT);
    CRect r(5, frame.bottom - 20, frame.left - 5, frame.bottom);
    dc.DrawText(StrFormatDouble("%.0f", f.Low), &r, DT_RIGHT | DT_SINGLELINE);
    r = CRect(5, frame.top, frame.left - 5, frame.top + 20);
    dc.DrawText(StrFormatDouble("%.0f", f.High), &r, DT_RIGHT | DT_SINGLELINE);
    r = CRect(frame.left, frame.top - 20, frame.right, frame.top);
    dc.DrawText("Total Sales By Hour", &r, DT_CENTER | DT_SINGLELINE);
    {
        CFont labelFont;
        CFont* old = SelectLabelFont(dc, labelFont);
        // Half the width by which the label box exceeds a bar's slot, which centres it there: a 30
        // pixel box over a 22 pixel slot moves left by 3.
        const int offset = static_cast<int>(text.cx - f.Step) / 2;
        for (int l = 0; l < 24; ++l) {
            const int left = static_cast<int>(l * f.Step + 70 - offset);
            CRect label(left, frame.bottom + 1, left + text.cx, frame.bottom + 1 + text.cy);
            dc.DrawText(kHourLabels[l], &label, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
        }
        // The old font goes back before labelFont is destroyed, as GDI should not delete a font
        // still selected in a DC.
        if (old) dc.SelectObject(old);
    }
    for (int a = 0; a < 24; ++a) SunkenBox(dc, f.Bar(a), HourColour(a));
}

BEGIN_MESSAGE_MAP(CSalesDay, CDialog)
    ON_WM_PAINT()
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CHART_FIRST_DAY, OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CHART_LAST_DAY, OnDateChange)
END_MESSAGE_MAP()

CSalesDay::CSalesDay(CWnd* parent) : CDialog(IDD_SALES_DAY, parent), From(CDateTime::Now()), To(CDateTime::Now()) {}

BOOL CSalesDay::OnInitDialog() {
    CDialog::OnInitDialog();
    FirstDay.SubclassDlgItem(IDC_CHART_FIRST_DAY, this);
    LastDay.SubclassDlgItem(IDC_CHART_LAST_DAY, this);
    From = FirstSalesDate();
    To = LastSalesDate();
    FirstDay.SetTime(From);
    LastDay.SetTime(To);
    LoadData();
    return TRUE;
}

void CSalesDay::LoadData() {
    ReadRange(FirstDay, LastDay, From, To);
    CHourSums sums;
    GatherHourSums(From.DateOnly(), To, sums);
    for (int d = 0; d < 7; ++d) std::copy(std::begin(sums.Cell[d]), std::end(sums.Cell[d]), Figures.Cell[d]);
    Figures.Prepare();
}

void CSalesDay::OnDateChange(NMHDR*, LRESULT* result) {
    LoadData();
    Invalidate(TRUE);
    UpdateWindow();
    *result = 0;
}

void CSalesDay::OnPaint() {
    CPaintDC dc(this);
    Paint(dc);
}

void CSalesDay::Paint(CDC& dc) {
    const CDayFigures& f = Figures;
    const CSize text = dc.GetTextExtent("Mon");
    const CRect frame = Grown(f.Grid, kFrame);
    SunkenBox(dc, frame, kWhite);
    dc.SetBkMode(TRANSPARENT);
    const int n = f.Rows();
    const float ch = n > 0 ? static_cast<float>(f.Grid.Height()) / n : 0;
    const float cw = static_cast<float>(f.Grid.Width()) / 7;
    CRect r(frame.left, frame.top - 20, frame.right, frame.top);
    dc.DrawText("Sales Percentile by Hour of Week", &r, DT_CENTER | DT_SINGLELINE);
    for (int hour = f.FirstHour; n > 0 && hour <= f.LastHour; ++hour) {
        const int bottom = static_cast<int>(f.Grid.bottom - (hour - f.FirstHour) * ch - ch / 2 + text.cy / 2);
        r = CRect(5, bottom - text.cy, frame.left - 5, bottom);
        dc.DrawText(kRowLabels[hour], &r, DT_RIGHT | DT_SINGLELINE);
    }
    const int offset = static_cast<int>(text.cx - cw) / 2;
    for (int d = 0; d < 7; ++d) {
        const int left = static_cast<int>(d * cw + f.Grid.left - offset);
        r = CRect(left, frame.bottom + 1, left + text.cx, frame.bottom + 1 + text.cy);
        dc.DrawText(kDays[d], &r, DT_CENTER | DT_SINGLELINE);
    }
    for (int d = 0; d < 7 && n > 0; ++d)
        for (int hour = f.FirstHour; hour <= f.LastHour; ++hour) {
            CRect cell = f.CellRect(d, hour);
            const float v = f.Cell[d][hour];
            // Zero cells stay white like the legend's "No Sale" and take no band. Sales that
            // cancel out to exactly 0 look the same.
            if (v == 0) {
                SunkenBox(dc, cell, kWhite);
                continue;
            }
            SunkenBox(dc, cell, BandColour(f.Band(v)));
            dc.DrawText(StrFormatDouble("%.0f", v), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    CWnd* legend = GetDlgItem(IDC_CHART_LEGEND);
    if (!legend) return;
    CRect box;
    legend->GetWindowRect(&box);
    ScreenToClient(&box);
    CRect entry(box.left + 10, box.top + 25, box.right - 10, box.top + 25 + 21);
    SunkenBox(dc, entry, kWhite);
    dc.DrawText("No Sale", &entry, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (int i = 0; i < 10; ++i) {
        // Entries are 21 pixels high and 26 apart, so the legend needs 25 + 21 + 260 = 306 pixels
        // of height to hold all eleven.
        entry.OffsetRect(0, 26);
        SunkenBox(dc, entry, kBands[i]);
        dc.DrawText(FormatTwo("%2u%% to %u%%", 10 * i + 1, 10 * (i + 1)), &entry, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
