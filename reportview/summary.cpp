// The chart data of the report window.
#include "reportview/summary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dc.h"
#include "platform/format.h"
#include "reportview/report_text.h"
#include "resources/report_windows.h"
#include "terms/numbers.h"

// Assigning a fresh table resets all 255 entries as well as the count, so a shorter refill leaves
// no old label or value behind.
void CChartTable::Clear() { *this = CChartTable{}; }

void SortNamedValues(CChartTable& table, bool descending) {
    // A neighbour swap only when strictly out of order keeps equal values in their order.
    const int count = table.Count < 0 ? 0 : (table.Count > 255 ? 255 : table.Count);
    // Each pass carries the largest remaining value, or the smallest when descending, to position
    // end - 1, so the next pass can stop one earlier. Ascending 3, 1, 2 becomes 1, 3, 2 and then
    // 1, 2, 3 within the first pass.
    for (int end = count; end > 1; --end)
        for (int n = 1; n < end; ++n) {
            const float before = table.Values[n - 1], after = table.Values[n];
            if (descending ? after > before : after < before) {
                std::swap(table.Values[n - 1], table.Values[n]);
                char label[50];
                // The whole 50-byte field moves, so the swap does not depend on where a label
                // ends.
                std::memcpy(label, table.Labels[n - 1], sizeof label);
                std::memcpy(table.Labels[n - 1], table.Labels[n], sizeof label);
                std::memcpy(table.Labels[n], label, sizeof label);
            }
        }
}

namespace {

constexpr int kCentreX = 525;
constexpr int kCentreY = 270;
constexpr int kRadius = 170;
// Each slice's tip moves this far outward along its middle line, which leaves gaps between the
// slices.
constexpr int kApexShift = 15;
constexpr int kShadowOffset = 3;
constexpr int kLabelNear = 170;
constexpr int kLabelFar = 185;
constexpr int kWidestLabel = 140;
// The chart's own degrees-to-radians divisor; slices and labels stand where it puts them.
constexpr double kDegreesPerRadian = 57.2975;
constexpr COLORREF kSliceColours[] = {
    RGB(255, 0, 0),    RGB(255, 174, 0), RGB(255, 246, 0),  RGB(0, 255, 0),    RGB(0, 255, 255),
    RGB(0, 0, 255),    RGB(255, 0, 255), RGB(180, 48, 48),  RGB(180, 48, 180), RGB(48, 48, 180),
    RGB(48, 180, 48),  RGB(180, 180, 48), RGB(180, 128, 48),
};
// Must equal the number of entries in kSliceColours, since it wraps the index into them; the
// fourteenth slice is red again.
constexpr int kSliceColourCount = 13;
constexpr int kNarrowMargin = 10;
// Narrowing waits until the window shows, when its frame counts in its outer width.
constexpr UINT kNarrowToList = WM_APP + 1;

// Stops at the field's size, so a label that fills its array without a terminating zero is still
// read within bounds.
std::string FieldString(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

BEGIN_MESSAGE_MAP(CSummary, CReportWindow)
    ON_WM_PAINT()
    ON_MESSAGE(kNarrowToList, OnNarrowToList)
END_MESSAGE_MAP()

CSummary::CSummary(CWnd* parent) : CReportWindow(IDD_SUMMARY, parent) {}

// The clamp keeps the loops in OnPaint inside the 255 slots of Values and Labels.
int CSummary::ChartCount() const {
    if (!Chart) return 0;
    return std::clamp<int>(Chart->Count, 0, 255);
}

BOOL CSummary::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_SUMMARY_LIST, this);
    ComposeTitle();
    SetDlgItemText(IDC_SUMMARY_CAPTION, Title);
    // The count alone decides the layout: a chart with entries but a Total of 0 keeps the wide
    // window and paints no pie.
    if (ChartCount() != 0) {
        const std::string chartTitle = FieldString(Chart->Title, sizeof Chart->Title);
        SetWindowText(chartTitle);
        SetDlgItemText(IDC_SUMMARY_CHART_TITLE, chartTitle);
    } else {
        PostMessage(kNarrowToList);
    }
    MakeReportFont();
    InsertColumns();
    InsertRows(ShownMarks(Body), false);
    UpdateWindow();
    return TRUE;
}

LRESULT CSummary::OnNarrowToList(WPARAM, LPARAM) {
    CRect list, window;
    GetDlgItem(IDC_SUMMARY_LIST)->GetWindowRect(&list);
    ScreenToClient(&list);
    GetWindowRect(&window);
    // The list's right edge is in client coordinates by now. An edge at 400 gives a width of 410,
    // and a work area 1920 wide then puts the window's left side at 755.
    const int width = list.right + kNarrowMargin;
    MoveWindow((GetWorkArea().Width() - width) / 2, window.top, width, window.Height());
    return 0;
}

void CSummary::OnPaint() {
    // Constructed before the early return because it is what validates the update region; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    const int count = ChartCount();
    // A total of 0 or below measures no slice.
    if (count == 0 || !(Chart->Total > 0)) return;
    const double total = Chart->Total;
    CBrush white(RGB(255, 255, 255)), black(RGB(0, 0, 0));
    std::vector<std::unique_ptr<CBrush>> colours;
    for (COLORREF c : kSliceColours) colours.push_back(std::make_unique<CBrush>(c));
    CBrush* oldBrush = dc.SelectObject(&black);

    int cx = kCentreX, cy = kCentreY;
    // The first pass draws the pie in black around (525, 270), the second in colour around (522,
    // 267), so a black shadow shows at the lower right.
    for (int pass = 0; pass < 2; ++pass) {
        double start = 0;
        int colour = 0;
        for (int n = 0; n < count; ++n) {
            const float value = Chart->Values[n];
            // An entry without a positive value takes neither an angle nor a colour, and the label
            // loop skips it the same way, so labels and slices stay matched.
            if (!(value > 0)) continue;
            const double sweep = value / total * 360.0;
            const double middle = (start + sweep / 2) / kDegreesPerRadian;
            // Angles run counterclockwise from the right while y grows downward, hence the minus
            // for y. A value of 25 out of 100 starting at 0 sweeps 90 degrees with its middle at
            // 45, which puts the tip of the coloured slice at (532, 256).
            const int ax = static_cast<int>(cx + std::cos(middle) * kApexShift);
            const int ay = static_cast<int>(cy - std::sin(middle) * kApexShift);
            dc.SelectObject(pass == 0 ? &black : colours[static_cast<size_t>(colour)].get());
            dc.BeginPath();
            dc.MoveTo(ax, ay);
            // AngleArc first draws a line from the current position to the start of the arc, so
            // the MoveTo above supplies one straight edge and the LineTo below the other.
            dc.AngleArc(ax, ay, kRadius, static_cast<float>(start), static_cast<float>(sweep));
            dc.LineTo(ax, ay);
            dc.EndPath();
            dc.StrokeAndFillPath();
            start += sweep;
            colour = (colour + 1) % kSliceColourCount;
        }
        cx -= kShadowOffset;
        cy -= kShadowOffset;
    }

    double start = 0;
    // Labels alternate between two distances so that neighbours of thin slices overlap less.
    int r = kLabelNear;
    for (int n = 0; n < count; ++n) {
        const float value = Chart->Values[n];
        if (value > 0) {
            const double sweep = value / total * 360.0;
            const double middle = (start + sweep / 2) / kDegreesPerRadian;
            // A full circle of 360 degrees is 100 percent, so dividing by 3.6 turns a sweep of 90
            // into 25.
            const std::string text = StrFormatStrStr("%4s%% %s", FormatPercent(static_cast<float>(sweep / 3.6)),
                                                     FieldString(Chart->Labels[n], sizeof Chart->Labels[n]));
            const CSize extent = dc.GetTextExtent(text);
            const int w = std::min(extent.cx, kWidestLabel), h = extent.cy;
            const int x = cx + static_cast<int>(std::cos(middle) * r);
            const int y = cy - static_cast<int>(std::sin(middle) * r);
            // A text 100 by 16 gets a frame of 106 by 20, and the deflating below leaves 102 by 16
            // for the text. Text wider than kWidestLabel ends in an ellipsis.
            CRect box(x - (w / 2 + 3), y - (h / 2 + 2), x + w / 2 + 3, y + h / 2 + 2);
            dc.FillRect(&box, &white);
            dc.FrameRect(&box, &black);
            box.DeflateRect(2, 2);
            dc.DrawText(text, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            start += sweep;
        }
        r = r == kLabelNear ? kLabelFar : kLabelNear;
    }
    // The brushes are destroyed before dc, being declared after it, and a brush must not be
    // deleted while it is selected.
    dc.SelectObject(oldBrush);
}
