#pragma once
// The sales trend charts of the Report Center: "Weekly Sales Trend" (56 weeks) and "Monthly
// Graph" (13 months), each a panel of profit-margin bars over a panel of sales bars. The
// figures are worked out in CTrendFigures, so that the geometry is known without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/dc.h"
#include "platform/wnd.h"

// The gridline step of a value axis for the span it covers.
double ChartGridStep(double span);

// The figures and the layout of one trend chart.
struct CTrendFigures {
    int Periods = 0;
    std::vector<float> Cost;
    std::vector<float> Sales;
    std::vector<float> Margin;   // (sales - cost) / cost, held between 0 and 4
    float MarginScale = 1, SalesScale = 1;
    float Step = 0;              // horizontal pixels per period
    int BarWidth = 0;
    float MarginHigh = 0, SalesHigh = 0;
    float MarginLow = 0, SalesLow = 0;
    CRect MarginRect, SalesRect;

    // periods bars in the two rectangles, with step and bar width; costs and sales zeroed.
    void Layout(int periods, const CRect& margin, const CRect& sales, float step, int barWidth);
    // Margins, highs, lows and scales from Cost and Sales.
    void Prepare();

    // The bars of period i in window coordinates.
    CRect MarginBar(int i) const;
    CRect SalesBar(int i) const;
    // The values of the axis labels, lowest first (percent for the margins).
    std::vector<int> MarginLabels() const;
    std::vector<int> SalesLabels() const;
    // Where the label of value v sits: its rectangle from x 5 to frameLeft - 5, h high.
    CRect MarginLabelRect(int v, int h) const;
    CRect SalesLabelRect(int v, int h) const;
};

// The sales and cost of the goods sold of every period: the subtotals and costs of the paid
// sales that were not voided, by their sale time. periodStarts holds the first moment of each
// period and one more, the end of the last; a sale before the first or at or after the end
// counts nowhere.
void GatherTrendFigures(const std::vector<CDateTime>& periodStarts, std::vector<float>& sales,
                        std::vector<float>& cost);

// The first moments of the 56 weeks that end with the week holding today, weeks beginning on
// the store's first day of the week, and the end of the last.
std::vector<CDateTime> TrendWeekStarts(CDateTime today, int firstDayOfWeek);
// The first moments of the 13 months from this month of last year through this month, and the
// start of next month.
std::vector<CDateTime> TrendMonthStarts(CDateTime today);

// Draws either chart; the two differ in their titles and their month label row.
class CTrendChart : public CDialog {
public:
    CTrendFigures Figures;
    int FirstLabelYear = 0, FirstLabelMonth = 1;

    void Paint(CDC& dc);

protected:
    CTrendChart(UINT templateId, CWnd* parent);
    void OnPaint();
    virtual void PaintMonthLabels(CDC& dc, int h) = 0;
    const char* MarginTitle = "";
    const char* SalesTitle = "";
    DECLARE_MESSAGE_MAP()
};

// "Weekly Sales Trend": 56 weekly bars under 13 month labels from the month a year ago.
class C12Month : public CTrendChart {
public:
    explicit C12Month(CWnd* parent = nullptr);

    // The month labels and empty figures for the year that ends today.
    void SetUp(CDateTime today);

protected:
    BOOL OnInitDialog() override;
    void PaintMonthLabels(CDC& dc, int h) override;
};

// "Monthly Graph": the 13 months from this month of last year, each labelled with its sales.
class CSalesMonth : public CTrendChart {
public:
    explicit CSalesMonth(CWnd* parent = nullptr);

    void SetUp(CDateTime today);

protected:
    BOOL OnInitDialog() override;
    void PaintMonthLabels(CDC& dc, int h) override;
};

// The month and hour label font, the screen face at 14 pixels, selected into dc; the font it
// replaces.
CFont* SelectLabelFont(CDC& dc, CFont& font);
// A format with two integer conversions.
std::string FormatTwo(const char* format, int first, int second);

// The text of month label k counted from year and month ("%2u / %02u").
std::string MonthLabel(int year, int month, int k);
