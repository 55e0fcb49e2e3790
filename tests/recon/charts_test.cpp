// The Report Center with its best and worst sellers, the weekly and monthly trend charts and
// the sales by hour charts, drawn from stored sales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "recon/clock.h"
#include "recon/hour_charts.h"
#include "recon/report_center.h"
#include "recon/sales_charts.h"
#include "reportview/summary.h"
#include "resources/report_windows.h"
#include "resources/sales_charts.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The defaults put a date at 10:00 in 2026, so most cases name just month and day. Hour, minute
// and year follow in that order, so a case that needs another year must spell out the hour and
// minute too.
CDateTime Day(int month, int day, int hour = 10, int minute = 0, int year = 2026) {
    return CDateTime::FromParts(year, month, day, hour, minute);
}
// A plain function, because SetReconClock takes it by name. 18 March 2026 is a Wednesday, and the
// expected week starts, month labels and last chart day below all hang on it.
CDateTime Today() { return Day(3, 18, 12); }

// The absolute path is built from the current directory, so the pictures land where the test
// program was started, and a second run writes over the first.
std::string Png(const std::string& name) { return std::filesystem::absolute(name + ".png").string(); }

// The window fits the smallest screen it runs on and its controls stand apart.
void ExpectFits(CWindowProbe& d, UINT templateId, const char* where) {
    CRect window;
    d.Window()->GetWindowRect(&window);
    EXPECT_LE(window.Width(), 1024) << where;
    // 40 pixels of the 768 are kept free, so a window may be at most 728 high.
    EXPECT_LE(window.Height(), 768 - 40) << where;
    ExpectTidyWindow(d, templateId, where);
}

// Filled by position in braces, so the order of the members is part of every case below: {date,
// 100} is a paid sale without cost or lines, and {date, 50, 0, false} an unpaid one.
struct CSaleCase {
    CDateTime Date;
    float Subtotal;
    float Cost = 0;
    bool Paid = true;
    std::vector<std::pair<uint16_t, float>> Lines = {};  // product number, quantity
};

void StoreSale(const CSaleCase& s) {
    auto sale = std::make_unique<CSaleRecord>();
    // NewInvoice comes before the fields are filled and Save comes last. A failed ASSERT returns
    // from this helper alone; the calling test runs on and fails on its figures as well.
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = s.Date;
    sale->Open = 0;
    sale->Paid = s.Paid ? 1 : 0;
    sale->Subtotal = s.Subtotal;
    sale->CostTotal = s.Cost;
    // Total repeats the subtotal, so a chart that sums either one gives the same figure in these
    // tests.
    sale->Total = s.Subtotal;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        // Lines go into Items from slot 0 without a gap. The caller must keep the list within the
        // size of Items; the longest one here has 11 lines.
        CSaleItem& item = sale->Items[k];
        item.Product = s.Lines[k].first;
        item.Qty = s.Lines[k].second;
        item.Price = 1;
        // With a price of 1 the amount equals the quantity, so 25 sold also means an amount of 25.
        item.Amount = s.Lines[k].second;
        SetFieldText(item.ItemNumber, "P" + std::to_string(s.Lines[k].first));
    }
    ASSERT_GE(sale->Save(), 0);
}

class ChartsTest : public DataFolderTest {
protected:
    // Much of the state set here is global, so each test starts by replacing it rather than
    // trusting what the test before left behind. The base runs first because Head.Save needs the
    // data folder. The two quantity decimals are why the reports below read 25.00 and not 25.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.QtyDecimals = 2;
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        SetFieldText(LocalSet.ScreenFont, "Arial");
        SetReconClock(Today);
        int64_t instant = 0;
        ASSERT_TRUE(InstantFromLocal(Today(), false, instant));
        // Two clocks are held at the same moment: the one behind SetReconClock and the general one
        // set from an instant. If just one were set, the charts' today and the rest of the
        // program's today could differ.
        SetClockForTests(instant);
        ReadInvoiceCount(InvoiceCount);
    }
    // Undoes the global clocks and the locale before the base class clears up, so that later tests
    // in the same program don't run on 18 March 2026.
    void TearDown() override {
        SetReconClock(nullptr);
        ResetClock();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // The four sales of 2-4 March that the hour charts sum.
    static void StoreHourSales() {
        // By hour these add up to 100 at 9, 120 + 80 = 200 at 10 and 50 at 13. The days are a
        // Monday, a Tuesday and a Wednesday, which gives the day chart one column for each.
        StoreSale({Day(3, 2, 9, 15), 100});
        StoreSale({Day(3, 2, 10, 40), 120});
        StoreSale({Day(3, 3, 10, 5), 80});
        StoreSale({Day(3, 4, 13, 30), 50, 0, false});  // every state counts
    }
    CUiDriver Driver;
};

// The upper limit of a band is outside it: 49.99 still gives 10 while 50 already gives 20, and
// 999999 gives 200000 while 1000000 gives 500000. A negative span falls into the first band.
TEST(ChartGridStep, TheFirstBandThatHoldsTheSpanGivesTheStep) {
    const struct {
        double span, step;
    } kCases[] = {
        {49.99, 10},  {50, 20},       {100, 25},          {2400, 500},         {-5, 10},           {999999, 200000},
        {1000000, 500000},            {9999999, 500000},  {10000000, 500000},  {100000000, 1000000},
    };
    for (const auto& c : kCases) EXPECT_EQ(ChartGridStep(c.span), c.step) << c.span;
}

// Margin is (sales - cost) / cost. Week 10 gives 400 / 600 = 0.67, week 20 gives 1, week 40 would
// be negative and is held at 0, and week 30 has no cost and takes the upper limit 4.
TEST(TrendFigures, MarginsLeaveOutPeriodsWithoutCostAndHoldBetweenZeroAndFour) {
    C12Month chart;
    chart.SetUp(Today());
    CTrendFigures& f = chart.Figures;
    const struct {
        int week;
        float sales, cost;
    } kWeeks[] = {{10, 1000, 600}, {20, 1600, 800}, {30, 300, 0}, {40, 500, 600}, {55, 1250, 1000}};
    for (const auto& w : kWeeks) {
        f.Sales[static_cast<size_t>(w.week)] = w.sales;
        f.Cost[static_cast<size_t>(w.week)] = w.cost;
    }
    f.Prepare();
    // The highest margin is 1 from week 20, not the 4 of week 30, because a period without cost
    // doesn't count towards the axis. The scale is then 100 pixels / 1, and for sales 100 / 1600 =
    // 0.0625.
    EXPECT_FLOAT_EQ(f.MarginHigh, 1.0f);
    EXPECT_FLOAT_EQ(f.MarginLow, 0);
    EXPECT_FLOAT_EQ(f.MarginScale, 100);
    EXPECT_FLOAT_EQ(f.SalesHigh, 1600);
    EXPECT_FLOAT_EQ(f.SalesScale, 0.0625f);
    EXPECT_EQ(f.MarginLabels(), (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(f.SalesLabels(), (std::vector<int>{0, 400, 800, 1200, 1600}));
    const int h = 16;
    // Labels are checked by their middle, which must sit at the height of the value whatever the
    // text height: 100 percent at 50, zero at 150, and sales of 1600 at 200.
    const CRect top = f.MarginLabelRect(100, h), bottom = f.MarginLabelRect(0, h);
    EXPECT_EQ((top.top + top.bottom) / 2, 50);
    EXPECT_EQ((bottom.top + bottom.bottom) / 2, 150);
    EXPECT_EQ((f.SalesLabelRect(1600, h).top + f.SalesLabelRect(1600, h).bottom) / 2, 200);
    // Tops are the base line less value times scale, with the fraction dropped: week 10 gives 150
    // - 66.7 = 83 and 300 - 62.5 = 237. Week 30 rises 4 * 100 above its base to -250, far outside
    // the panel. Left edges move 121 pixels in ten weeks, so 12.1 for one.
    const struct {
        int week, left, right, marginTop, salesTop;
    } kBars[] = {{10, 221, 233, 83, 237}, {20, 342, 354, 50, 200}, {30, 463, 475, -250, 281},
                 {40, 584, 596, 150, 268}, {55, 765, 777, 125, 221}};
    for (const auto& b : kBars) {
        const CRect margin = f.MarginBar(b.week), sales = f.SalesBar(b.week);
        EXPECT_EQ(margin.left, b.left) << b.week;
        EXPECT_EQ(margin.right, b.right) << b.week;
        EXPECT_EQ(margin.top, b.marginTop) << b.week;
        EXPECT_EQ(margin.bottom, 150) << b.week;
        EXPECT_EQ(sales.top, b.salesTop) << b.week;
        EXPECT_EQ(sales.bottom, 300) << b.week;
    }
    // The offset counts months from the first label and carries into the next year: March 2025
    // plus 10 is month 13, which becomes January 2026. One-digit months are padded with a space so
    // the labels keep their width.
    EXPECT_EQ(MonthLabel(chart.FirstLabelYear, chart.FirstLabelMonth, 0), " 3 / 25");
    EXPECT_EQ(MonthLabel(chart.FirstLabelYear, chart.FirstLabelMonth, 9), "12 / 25");
    EXPECT_EQ(MonthLabel(chart.FirstLabelYear, chart.FirstLabelMonth, 10), " 1 / 26");
    EXPECT_EQ(MonthLabel(chart.FirstLabelYear, chart.FirstLabelMonth, 12), " 3 / 26");
}

// With no cost anywhere there is no highest margin to divide by, so the scale falls back to 1 and
// zero is the one label. The period with sales still holds the limit of 4, but it doesn't stretch
// the axis.
TEST(TrendFigures, WithoutAnyCostTheMarginAxisIsTheLineZero) {
    const struct {
        const char* name;
        float sales;
    } kCases[] = {{"no sales", 0}, {"sales without cost", 500}};
    for (const auto& c : kCases) {
        CSalesMonth chart;
        chart.SetUp(Today());
        CTrendFigures& f = chart.Figures;
        f.Sales[3] = c.sales;
        f.Prepare();
        EXPECT_FLOAT_EQ(f.MarginHigh, 0) << c.name;
        EXPECT_FLOAT_EQ(f.MarginScale, 1) << c.name;
        EXPECT_EQ(f.MarginLabels(), (std::vector<int>{0})) << c.name;
        EXPECT_FLOAT_EQ(f.Margin[3], c.sales ? 4.0f : 0.0f) << c.name;
    }
    // The sales axis has the same fallback when nothing was sold: scale 1 and a single label.
    CSalesMonth empty;
    empty.SetUp(Today());
    empty.Figures.Prepare();
    EXPECT_FLOAT_EQ(empty.Figures.SalesScale, 1);
    EXPECT_EQ(empty.Figures.SalesLabels(), (std::vector<int>{0}));
}

// Each list has one entry more than there are periods, because the last one is the end of the last
// period: 57 starts bound 56 weeks and 14 starts bound 13 months.
TEST(TrendPeriods, WeeksEndWithTheWeekOfTodayAndMonthsRunFromThisMonthLastYear) {
    const std::vector<CDateTime> sundays = TrendWeekStarts(Today(), 0);
    ASSERT_EQ(sundays.size(), 57u);
    EXPECT_DOUBLE_EQ(sundays[55].Value, Day(3, 15, 0).Value);
    EXPECT_DOUBLE_EQ(sundays[56].Value, Day(3, 22, 0).Value);
    EXPECT_DOUBLE_EQ(sundays[0].Value, Day(3, 15, 0).Value - 55 * 7);
    // Weekdays count from Sunday as 0, so 3 is Wednesday. Today is a Wednesday, so its week starts
    // today and not seven days earlier.
    const std::vector<CDateTime> wednesdays = TrendWeekStarts(Today(), 3);
    EXPECT_DOUBLE_EQ(wednesdays[55].Value, Day(3, 18, 0).Value);
    const std::vector<CDateTime> months = TrendMonthStarts(Today());
    ASSERT_EQ(months.size(), 14u);
    EXPECT_DOUBLE_EQ(months[0].Value, Day(3, 1, 0, 0, 2025).Value);
    // Ten months after March 2025 is January 2026, the step where the year has to change.
    EXPECT_DOUBLE_EQ(months[10].Value, Day(1, 1, 0, 0, 2026).Value);
    EXPECT_DOUBLE_EQ(months[13].Value, Day(4, 1, 0).Value);
}

TEST_F(ChartsTest, WeeklyTrendSumsThePaidSalesOfEachWeekAndDrawsBothPanels) {
    const std::vector<CDateTime> weeks = TrendWeekStarts(Today(), 0);
    // Two and a half days after the start is Tuesday noon, well away from both ends of the week.
    // For week 55 that is 17 March, still before today.
    const auto inWeek = [&](int w) { return CDateTime{weeks[static_cast<size_t>(w)].Value + 2.5, CDateTime::valid}; };
    // Weeks 10, 20, 30, 40 and 55 get the sums used in the TrendFigures test, with week 10 split
    // over two invoices (600 + 400 and 350 + 250). The scales must therefore come out as 100 and
    // 0.0625 again.
    StoreSale({inWeek(10), 600, 350});
    StoreSale({inWeek(10), 400, 250});
    StoreSale({inWeek(20), 1600, 800});
    StoreSale({inWeek(20), 999, 1, false});  // unpaid: left out
    StoreSale({inWeek(30), 300, 0});
    StoreSale({inWeek(40), 500, 600});
    StoreSale({inWeek(55), 1250, 1000});
    StoreSale({CDateTime{weeks[0].Value - 1, CDateTime::valid}, 777, 1});  // before the first week
    // The handler has to be registered before DoModal, which doesn't return until the window
    // closes. It runs while the window is open, so it can capture locals by reference, and its
    // click on IDOK is what lets the test go on.
    Driver.OnDialog(IDD_12MONTH, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Weekly Sales Trend");
        // This refers to the figures inside the open window, so it may be used only within the
        // handler.
        const CTrendFigures& f = d.As<C12Month>()->Figures;
        EXPECT_FLOAT_EQ(f.Sales[10], 1000);
        EXPECT_FLOAT_EQ(f.Cost[10], 600);
        EXPECT_FLOAT_EQ(f.Sales[20], 1600);
        EXPECT_FLOAT_EQ(f.Sales[0], 0);
        EXPECT_FLOAT_EQ(f.MarginScale, 100);
        EXPECT_FLOAT_EQ(f.SalesScale, 0.0625f);
        EXPECT_GE(d.ClientSize().cx, 800);
        EXPECT_GE(d.ClientSize().cy, 340);
        EXPECT_LE(d.ClientSize().cx, 1024);
        ExpectFits(d, IDD_12MONTH, "Weekly Sales Trend");
        const std::string png = Png("weekly_sales_trend");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap image;
        ASSERT_TRUE(image.LoadFile(png));
        // Week 20 spans 342 to 354, so 348 is its middle. Its margin bar runs from 50 to 150 and
        // its sales bar from 200 to 300, which puts the first two points inside a bar and the
        // third 5 pixels above one.
        EXPECT_EQ(image.GetPixel(348, 100), RGB(255, 0, 0));
        EXPECT_EQ(image.GetPixel(348, 250), RGB(0, 0, 255));
        EXPECT_EQ(image.GetPixel(348, 45), RGB(255, 255, 255)) << "above the bar, inside the frame";
        d.Click(IDOK);
    });
    C12Month chart;
    chart.DoModal();
}

TEST_F(ChartsTest, MonthlyGraphSumsCalendarMonthsAndLabelsEachWithItsSales) {
    // The dates sit on the month edges: 30 April 23:00 must count for April and 1 May 00:00 for
    // May. 28 February 2025 is one day too early for the first month, March 2025.
    const struct {
        CDateTime date;
        float sales, cost;
    } kSales[] = {{Day(4, 30, 23, 0, 2025), 960, 480}, {Day(5, 1, 0, 0, 2025), 500, 200}, {Day(6, 10, 9, 0, 2025), 300, 400},
                  {Day(7, 10, 9, 0, 2025), 200, 0},   {Day(3, 2), 1920, 1280},            {Day(2, 28, 9, 0, 2025), 50, 1}};
    for (const auto& s : kSales) StoreSale({s.date, s.sales, s.cost});
    Driver.OnDialog(IDD_SALES_MONTH, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Monthly Graph");
        const CTrendFigures& f = d.As<CSalesMonth>()->Figures;
        EXPECT_FLOAT_EQ(f.Sales[0], 0) << "February 2025 lies before the first month";
        // May has the highest margin, 300 / 200 = 1.5, and the panel is 120 pixels high, hence 80.
        // March 2026 has the highest sales, hence 120 / 1920 = 0.0625. The labels stop at 1600,
        // the last step that fits under 1920.
        EXPECT_FLOAT_EQ(f.MarginScale, 80);
        EXPECT_EQ(f.MarginLabels(), (std::vector<int>{0, 50, 100, 150}));
        EXPECT_FLOAT_EQ(f.SalesScale, 0.0625f);
        EXPECT_EQ(f.SalesLabels(), (std::vector<int>{0, 400, 800, 1200, 1600}));
        // Months count from March 2025 as 0, so 12 is March 2026. April has margin 1 and gives 150
        // - 80 = 70; its sales give 310 - 60 = 250. June sold below cost and stays on the line at
        // 150, and July has no cost, so 150 - 4 * 80 = -170.
        const struct {
            int month, marginTop, salesTop;
        } kBars[] = {{1, 70, 250}, {2, 30, 278}, {3, 150, 291}, {4, -170, 297}, {12, 110, 190}};
        for (const auto& b : kBars) {
            EXPECT_EQ(f.MarginBar(b.month).left, 101 + 47 * b.month) << b.month;
            EXPECT_EQ(f.MarginBar(b.month).Width(), 47) << b.month;
            EXPECT_EQ(f.MarginBar(b.month).top, b.marginTop) << b.month;
            EXPECT_EQ(f.SalesBar(b.month).top, b.salesTop) << b.month;
        }
        EXPECT_EQ(MonthLabel(d.As<CSalesMonth>()->FirstLabelYear, d.As<CSalesMonth>()->FirstLabelMonth, 1), " 4 / 25");
        ExpectFits(d, IDD_SALES_MONTH, "Monthly Graph");
        const std::string png = Png("monthly_graph");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap image;
        ASSERT_TRUE(image.LoadFile(png));
        // The points lie 20 pixels into a column of 47: April's margin bar covers 70 to 150, and
        // the sales bar of March 2026 covers 190 to 310. The third point, at 327, is below the
        // sales base line.
        EXPECT_EQ(image.GetPixel(101 + 47 + 20, 100), RGB(255, 0, 0));
        EXPECT_EQ(image.GetPixel(101 + 47 * 12 + 20, 250), RGB(0, 0, 255));
        EXPECT_EQ(image.GetPixel(101 + 47 + 2, 327), RGB(255, 255, 255)) << "the month box under the bar";
        d.Click(IDOK);
    });
    CSalesMonth chart;
    chart.DoModal();
}

TEST_F(ChartsTest, SalesByHourSumsSubtotalsByHourAndRedrawsWhenTheFirstDayChanges) {
    StoreHourSales();
    Driver.OnDialog(IDD_SALES_HOUR, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Sales by Hour Graph");
        CSalesHour* chart = d.As<CSalesHour>();
        // The chart opens from the day of the oldest stored sale, 2 March, up to today. To carries
        // a time of day, so only its date is compared.
        EXPECT_DOUBLE_EQ(chart->From.Value, Day(3, 2, 0).Value);
        EXPECT_DOUBLE_EQ(chart->To.DateOnly().Value, Day(3, 18, 0).Value);
        const CHourFigures& f = chart->Figures;
        EXPECT_FLOAT_EQ(f.Low, 0);
        EXPECT_FLOAT_EQ(f.High, 200);
        EXPECT_FLOAT_EQ(f.Scale, 0.5f);
        EXPECT_EQ(f.Bar(0).left, 70);
        EXPECT_EQ(f.Bar(0).right, 90);
        // The highest hour, 200 at 10:00, fills 100 pixels, so the scale is 0.5. Then 100 at 9:00
        // is 50 high with its top at 100, and 50 at 13:00 is 25 high with its top at 125.
        const struct {
            int hour;
            CRect bar;
            COLORREF colour;
        } kBars[] = {{9, {268, 100, 288, 150}, RGB(108, 0, 61)},
                     {10, {290, 50, 310, 150}, RGB(116, 0, 46)},
                     {13, {357, 125, 377, 150}, RGB(126, 113, 1)}};
        ExpectFits(d, IDD_SALES_HOUR, "Sales by Hour Graph");
        const std::string png = Png("sales_by_hour");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap image;
        ASSERT_TRUE(image.LoadFile(png));
        for (const auto& b : kBars) {
            const CRect bar = f.Bar(b.hour);
            EXPECT_EQ(bar.left, b.bar.left) << b.hour;
            EXPECT_EQ(bar.top, b.bar.top) << b.hour;
            EXPECT_EQ(bar.right, b.bar.right) << b.hour;
            EXPECT_EQ(bar.bottom, b.bar.bottom) << b.hour;
            EXPECT_EQ(HourColour(b.hour), b.colour) << b.hour;
            // Read 5 pixels above the base line in the middle of the bar, a point inside even the
            // lowest of the three, which is 25 high.
            EXPECT_EQ(image.GetPixel((bar.left + bar.right) / 2, bar.bottom - 5), b.colour) << b.hour;
        }
        // Moving the first day to 3 March drops both Monday sales, leaving 80 at 10:00 and 50 at
        // 13:00. The scale becomes 100 / 80 = 1.25, so the 13:00 bar is 62.5 high with its top at
        // 87. No button is pressed: the date change itself must bring the new sums.
        d.SetDate(IDC_CHART_FIRST_DAY, Day(3, 3, 0));
        EXPECT_FLOAT_EQ(f.High, 80);
        EXPECT_EQ(f.Bar(10).top, 50);
        EXPECT_EQ(f.Bar(13).top, 87);
        ASSERT_TRUE(d.SavePng(Png("sales_by_hour_from_3_march")));
        d.Click(IDOK);
    });
    CSalesHour chart;
    chart.DoModal();
}

// In the first blend green stays 0 while blue falls from 200 to 15 at noon. In the second, green
// climbs to 200 at 23:00 while red falls back to 30.
TEST(HourColours, TheTwoBlendsGiveTheTable) {
    const struct {
        int hour;
        COLORREF colour;
    } kCases[] = {{0, RGB(30, 0, 200)},  {7, RGB(90, 0, 92)},     {12, RGB(135, 0, 15)},
                  {16, RGB(97, 139, 2)}, {22, RGB(39, 191, 2)},   {23, RGB(30, 200, 3)}};
    for (const auto& c : kCases) EXPECT_EQ(HourColour(c.hour), c.colour) << c.hour;
}

TEST_F(ChartsTest, SalesByHourWithoutInvoicesShowsEmptyBarsFromZeroToOne) {
    // The file is removed after SetUp has read the invoice count, so the chart itself meets a
    // missing file. High must then be 1, not 0, to leave a range to scale by.
    std::filesystem::remove(LocalSet.GetFileName("Invoices"));
    Driver.OnDialog(IDD_SALES_HOUR, [&](CWindowProbe& d) {
        const CHourFigures& f = d.As<CSalesHour>()->Figures;
        EXPECT_FLOAT_EQ(f.Low, 0);
        EXPECT_FLOAT_EQ(f.High, 1);
        for (int a = 0; a < 24; ++a) EXPECT_EQ(f.Bar(a).Height(), 0) << a;
        d.Click(IDOK);
    });
    CSalesHour chart;
    chart.DoModal();
}

TEST_F(ChartsTest, SalesByDayShadesEachWeekdayHourByItsShareOfTheRange) {
    StoreHourSales();
    Driver.OnDialog(IDD_SALES_DAY, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Sales by Day Graph");
        const CDayFigures& f = d.As<CSalesDay>()->Figures;
        // Only the hours from the first to the last sale get a row, here 9 to 13, so five rows.
        // The full height of 346 is cut to a multiple of five, 345, which makes each row 69 high
        // and puts the bottom at 379.
        EXPECT_EQ(f.FirstHour, 9);
        EXPECT_EQ(f.LastHour, 13);
        EXPECT_EQ(f.Grid.bottom, 379);
        EXPECT_EQ(f.Grid.Height() / f.Rows(), 69);
        // Day 0 is Monday, and hours run upwards from the bottom. Neighbouring cells share a
        // one-pixel border: 80 to 155, then 154 to 229. The band is the tenth of the range
        // reached: 100 / 120 gives 8, 80 / 120 gives 6, 50 / 120 gives 4, and the highest cell
        // would give 10 and is held at 9.
        const struct {
            int day, hour;
            CRect cell;
            int band;
        } kCells[] = {{0, 9, {80, 309, 155, 379}, 8},
                      {0, 10, {80, 240, 155, 310}, 9},
                      {1, 10, {154, 240, 229, 310}, 6},
                      {2, 13, {228, 33, 303, 103}, 4}};
        for (const auto& c : kCells) {
            const CRect r = f.CellRect(c.day, c.hour);
            EXPECT_EQ(r.left, c.cell.left) << c.day << " " << c.hour;
            EXPECT_EQ(r.top, c.cell.top) << c.day << " " << c.hour;
            EXPECT_EQ(r.right, c.cell.right) << c.day << " " << c.hour;
            EXPECT_EQ(r.bottom, c.cell.bottom) << c.day << " " << c.hour;
            EXPECT_EQ(f.Band(f.Cell[c.day][c.hour]), c.band) << c.day << " " << c.hour;
        }
        EXPECT_EQ(BandColour(8), RGB(20, 135, 15));
        ExpectFits(d, IDD_SALES_DAY, "Sales by Day Graph");
        const std::string png = Png("sales_by_day");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap image;
        ASSERT_TRUE(image.LoadFile(png));
        // The points are near the left edge of their cells. The cell for 9:00 on Monday starts at
        // 309, so 315 is inside it and 250 is in the row above.
        EXPECT_EQ(image.GetPixel(85, 315), RGB(20, 135, 15)) << "Monday 9:00, band 8";
        EXPECT_EQ(image.GetPixel(85, 250), RGB(0, 120, 0)) << "Monday 10:00, band 9";
        EXPECT_EQ(image.GetPixel(170, 315), RGB(255, 255, 255)) << "Tuesday 9:00, no sale";
        d.Click(IDOK);
    });
    CSalesDay chart;
    chart.DoModal();
}

TEST(DayFigures, WithoutSalesTheGridKeepsItsSizeAndEqualCellsTakeTheTopBand) {
    CDayFigures empty;
    // With no rows there is nothing to divide the height by, so the grid stays at its full 346
    // pixels.
    empty.Prepare();
    EXPECT_EQ(empty.Rows(), 0);
    EXPECT_EQ(empty.Grid, CRect(80, 34, 599, 380));

    CDayFigures flat;
    for (auto& day : flat.Cell)
        for (float& cell : day) cell = 5;
    // Equal cells leave a range of 0, and Band must answer 9 without dividing by it. All 24 hours
    // have sales, so a row is 346 / 24 = 14 pixels and the bottom moves up to 34 + 336.
    flat.Prepare();
    EXPECT_FLOAT_EQ(flat.Range, 0);
    EXPECT_EQ(flat.Rows(), 24);
    EXPECT_EQ(flat.Grid.bottom, 34 + 14 * 24);
    EXPECT_EQ(flat.Band(5), 9);
}

TEST_F(ChartsTest, SalesByDayWithoutSalesDrawsTheEmptyGridAndTheLegend) {
    Driver.OnDialog(IDD_SALES_DAY, [&](CWindowProbe& d) {
        EXPECT_EQ(d.As<CSalesDay>()->Figures.Rows(), 0);
        const std::string png = Png("sales_by_day_empty");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap image;
        ASSERT_TRUE(image.LoadFile(png));
        // The point lies 10 pixels above the bottom of the full grid at 380, so it would fall
        // outside a grid that had shrunk for want of rows.
        EXPECT_EQ(image.GetPixel(300, 370), RGB(255, 255, 255)) << "the grid is not squeezed";
        d.Click(IDOK);
    });
    CSalesDay chart;
    chart.DoModal();
}

class ReportCenterTest : public ChartsTest {
protected:
    void SetUp() override {
        ChartsTest::SetUp();
        // The capacity has to be in the global Head before LoadProducts runs. The base has already
        // saved Head, and SetUp doesn't save it again.
        Head.ProductCapacity = 1000;
        ASSERT_EQ(LoadProducts(), "");
    }
    // The products are dropped before the base class clears up the data folder.
    void TearDown() override {
        ForgetProducts();
        ChartsTest::TearDown();
    }
    // "Item 01" ... "Item 22" in index order, sold 1, 2, ... 20, then 5 and 25 over 2-4 March.
    void StoreItemSales() {
        std::vector<uint16_t> numbers;
        for (int k = 1; k <= 22; ++k) {
            CProduct p;
            // The leading zero makes text order equal number order; without it "A10" would sort
            // before "A2" and the index positions below would no longer match the items.
            const std::string two = (k < 10 ? "0" : "") + std::to_string(k);
            SetFieldText(p.ItemNumber, "A" + two);
            SetFieldText(p.Description, "Item " + two);
            ASSERT_TRUE(p.Add());
        }
        // Product numbers are read back from the index instead of being taken as 1 to 22, so the
        // sales point at the right product however numbers are given out.
        for (int at = 0; at < 22; ++at) numbers.push_back(ProductIndexEntries[static_cast<size_t>(at)].Number);
        std::vector<std::pair<uint16_t, float>> first, second;
        for (int at = 0; at < 22; ++at) {
            // The sum is 210 + 5 + 25 = 240, the base of every percentage below. Item 21 gets 5 on
            // purpose: it ties with Item 05 and shows how equal quantities are ordered.
            const float sold = at < 20 ? static_cast<float>(at + 1) : at == 20 ? 5.0f : 25.0f;
            (at % 2 ? first : second).push_back({numbers[static_cast<size_t>(at)], sold});
        }
        // The two halves are sold on the first and the last day of the period, so the sum of 240
        // is reached only if both end days count, the last one past 15:00.
        StoreSale({Day(3, 2, 11), 10, 0, true, first});
        StoreSale({Day(3, 4, 15), 10, 0, true, second});
        StoreSale({Day(3, 5, 9), 10, 0, true, {{numbers[0], 50}}});  // after the period
    }
    // Answers the period window that a report opens. It must be called before the report is
    // started, since it only registers the handler.
    void ChoosePeriod() {
        Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
            d.SetDate(IDC_SR_FIRST_DAY, Day(3, 2, 0));
            d.SetDate(IDC_SR_LAST_DAY, Day(3, 4, 0));
            d.Click(IDOK);
        });
    }
    // Holds copies of what the summary window showed, because the window is gone by the time the
    // test compares them. Shown tells a report that never opened from one with empty text.
    struct CShown {
        std::string Title, Header, Body;
        CChartTable Chart;
        int Shown = 0;
    };
    void TakeSummary(CShown& shown, const char* png) {
        Driver.OnDialog(IDD_SUMMARY, [&shown, png](CWindowProbe& d) {
            const CSummary* summary = d.As<CSummary>();
            shown.Title = summary->Title;
            shown.Header = summary->Header;
            shown.Body = summary->Body;
            // A summary may come without a chart; the table in shown then keeps its initial state.
            if (summary->Chart) shown.Chart = *summary->Chart;
            ++shown.Shown;
            EXPECT_TRUE(d.SavePng(Png(png)));
            d.Click(IDOK);
        });
    }
};

// The length test must come first: without it the subtraction would wrap around for a text shorter
// than the ending. Used for titles, whose opening lines aren't pinned here.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(ReportCenterTest, CaptionsPickersAndTheFirstDayAreTheStoreSettings) {
    const std::string store = DataPath("Retail.pos");
    Driver.OnDialog(IDD_REPORT_CENTER, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Report Center");
        // The captions come from the default terms, not from the en_US locale. The escapes are
        // single bytes, and each is followed by a letter that isn't a hex digit, as it would
        // otherwise be read as part of the escape.
        const struct {
            int id;
            const char* text;
        } kCaptions[] = {{IDC_RCT_WEEK_LABEL, "Ugetendens"},      {IDC_RCT_MONTH_LABEL, "M\xE5ned statistik"},
                         {IDC_RCT_BEST_LABEL, "Best s\xE6lgende"}, {IDC_RCT_WORST_LABEL, "D\xE5rligst s\xE6lgende"},
                         {IDC_RCT_TOP_CUSTOMER_LABEL, "Top kunder"}, {IDC_RCT_DEPT_LABEL, "Afdeling"}};
        for (const auto& c : kCaptions) EXPECT_EQ(d.Text(c.id), c.text) << c.id;
        EXPECT_EQ(d.Text(IDC_RCT_START_OF_DAY), "00:00");
        EXPECT_EQ(d.Text(IDC_RCT_END_OF_DAY), "23:59");
        EXPECT_EQ(d.Text(IDC_RCT_FIRST_DAY), "Sunday");
        ExpectFits(d, IDD_REPORT_CENTER, "Report Center");
        EXPECT_TRUE(d.SavePng(Png("report_center")));
        // A time is a fraction of a day, so 6.5 / 24 is 06:30.
        d.SetDate(IDC_RCT_START_OF_DAY, CDateTime{6.5 / 24, CDateTime::valid});
        d.PickText(IDC_RCT_FIRST_DAY, "Firday");
        // Leaving with Escape doesn't undo the changes: the checks below read them back from the
        // stored file.
        d.Key(VK_ESCAPE);
    });
    CReportCenter center;
    center.DoModal();
    const std::vector<uint8_t> bytes = ReadBytes(store);
    // The size is checked before any offset into the bytes is used.
    ASSERT_GE(bytes.size(), sizeof(CHead));
    // Counted from Sunday as 0, the picked day is 5.
    EXPECT_EQ(bytes[offsetof(CHead, FirstDayOfWeek)], 5);
    CDateTime start, end;
    // Copied bytewise, since a position in a byte buffer needn't be aligned for a CDateTime.
    std::memcpy(&start, &bytes[offsetof(CHead, StartOfDay)], sizeof start);
    std::memcpy(&end, &bytes[offsetof(CHead, EndOfDay)], sizeof end);
    CDateTime::Parts parts;
    ASSERT_TRUE(start.GetParts(parts));
    // Compared in whole seconds, because a time kept as a fraction of a day is rarely exact. The
    // end of day shows as 23:59 but is stored as 23:59:59, so the last minute belongs to the day.
    EXPECT_EQ(parts.Hour * 3600 + parts.Minute * 60 + parts.Second, 6 * 3600 + 30 * 60);
    ASSERT_TRUE(end.GetParts(parts));
    EXPECT_EQ(parts.Hour * 3600 + parts.Minute * 60 + parts.Second, 23 * 3600 + 59 * 60 + 59);
}

TEST_F(ReportCenterTest, BestSellersKeepTheTwentyMostSoldAndSumTheRest) {
    StoreItemSales();
    ChoosePeriod();
    CShown shown;
    TakeSummary(shown, "best_selling");
    Driver.OnDialog(IDD_REPORT_CENTER, [](CWindowProbe& d) {
        d.Click(IDC_RCT_BEST);
        d.Click(IDOK);
    });
    CReportCenter center;
    center.DoModal();
    ASSERT_EQ(shown.Shown, 1);
    EXPECT_TRUE(EndsWith(shown.Title, "Best Selling Items\r\n3/2/2026 - 3/4/2026\r\n\r\n")) << shown.Title;
    EXPECT_EQ(shown.Header, "Beskrivelse\t%\tSolgt\r\n");
    // 25 / 240 is 10.42 percent. Item 05 and Item 21 both sold 5, and the one earlier in the index
    // comes first. The twenty rows end at Item 03, so the rest is Item 02 and Item 01: 2 + 1 = 3,
    // or 1.25 percent. The 50 sold on 5 March must not appear.
    std::string rows = "Item 22\t10.42\t25.00\r\n";
    for (int k = 20; k >= 5; --k) {
        const std::string two = (k < 10 ? "0" : "") + std::to_string(k);
        rows += "Item " + two + "\t" + FormatNumber(k / 240.0f * 100) + "\t" + FormatQty(static_cast<float>(k)) + "\r\n";
    }
    rows += "Item 21\t2.08\t5.00\r\nItem 04\t1.67\t4.00\r\nItem 03\t1.25\t3.00\r\n(remaining)\t1.25\t3.00\r\n";
    EXPECT_EQ(shown.Body, rows);
    EXPECT_STREQ(shown.Chart.Title, "Top Selling Items");
    // Twenty items and the rest make 21 entries, with the rest in the last slot, 20.
    EXPECT_EQ(shown.Chart.Count, 21);
    EXPECT_FLOAT_EQ(shown.Chart.Total, 240);
    EXPECT_STREQ(shown.Chart.Labels[20], "remaining");
    EXPECT_FLOAT_EQ(shown.Chart.Values[20], 3);
}

TEST_F(ReportCenterTest, WorstSellersListEveryProductLeastSoldFirst) {
    StoreItemSales();
    ChoosePeriod();
    CShown shown;
    TakeSummary(shown, "worst_selling");
    Driver.OnDialog(IDD_REPORT_CENTER, [](CWindowProbe& d) {
        d.Click(IDC_RCT_WORST);
        d.Click(IDOK);
    });
    CReportCenter center;
    center.DoModal();
    ASSERT_EQ(shown.Shown, 1);
    EXPECT_TRUE(EndsWith(shown.Title, "Worst Selling Items\r\n3/2/2026 - 3/4/2026\r\n\r\n")) << shown.Title;
    // 19 is the length of the expected first row with its line end; 1 / 240 rounds to 0.42.
    EXPECT_EQ(shown.Body.substr(0, 19), "Item 01\t0.42\t1.00\r\n");
    EXPECT_LT(shown.Body.find("Item 05\t"), shown.Body.find("Item 21\t"));
    EXPECT_TRUE(EndsWith(shown.Body, "Item 22\t10.42\t25.00\r\n(remaining)\t0.00\t0.00\r\n"));
    EXPECT_STREQ(shown.Chart.Title, "Worst Selling Items");
    // All 22 products are listed without a limit, and the row for the rest is kept although it is
    // zero.
    EXPECT_EQ(shown.Chart.Count, 23);
}

TEST_F(ReportCenterTest, APeriodWithoutSalesGivesZeroPercentEverywhere) {
    StoreItemSales();
    Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
        // Nothing was sold on these two days, so the total is 0 and the percentages must not be
        // divided by it. With all quantities equal the rows fall back to index order, which puts
        // Item 01 first.
        d.SetDate(IDC_SR_FIRST_DAY, Day(1, 5, 0));
        d.SetDate(IDC_SR_LAST_DAY, Day(1, 6, 0));
        d.Click(IDOK);
    });
    CShown shown;
    TakeSummary(shown, "best_selling_empty");
    Driver.OnDialog(IDD_REPORT_CENTER, [](CWindowProbe& d) {
        d.Click(IDC_RCT_BEST);
        d.Click(IDOK);
    });
    CReportCenter center;
    center.DoModal();
    EXPECT_EQ(shown.Body.substr(0, 19), "Item 01\t0.00\t0.00\r\n");
    EXPECT_TRUE(EndsWith(shown.Body, "(remaining)\t0.00\t0.00\r\n"));
    EXPECT_EQ(shown.Chart.Count, 21);
}

TEST_F(ReportCenterTest, OtherMenuCommandsGoToTheOwner) {
    // Borrows the template of the weekly chart just to have a window that can own the Report
    // Center. It notes each command and then passes it on, so IDOK still closes it.
    struct COwner : CDialog {
        COwner() : CDialog(IDD_12MONTH, nullptr) {}
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            Commands.push_back(LOWORD(wParam));
            return CDialog::OnCommand(wParam, lParam);
        }
        std::vector<UINT> Commands;
    };
    COwner owner;
    Driver.OnDialog(IDD_12MONTH, [&](CWindowProbe& outer) {
        // Registered and opened from inside the outer handler, because the Report Center needs an
        // owner window that exists. The inner window closes first, and only then is IDOK sent to
        // the owner.
        Driver.OnDialog(IDD_REPORT_CENTER, [](CWindowProbe& d) {
            d.Command(32955);  // Customer > Summary
            d.Click(IDOK);
        });
        CReportCenter center(outer.Window());
        center.DoModal();
        outer.Click(IDOK);
    });
    owner.DoModal();
    ASSERT_FALSE(owner.Commands.empty());
    // The forwarded command must be the first one noted, ahead of the IDOK that closes the owner.
    EXPECT_EQ(owner.Commands.front(), 32955u);
}

}  // namespace

namespace {

// Global because the access check is a plain function and can't capture a local list.
std::vector<int> AskedRights;
// The answer means "refused": true stops the command and false lets it run.
bool RefuseEveryRight(int right) {
    AskedRights.push_back(right);
    return true;
}
bool AllowEveryRight(int right) {
    AskedRights.push_back(right);
    return false;
}

TEST_F(ReportCenterTest, SalesSummaryAsksRight35AndTheButtonsRunTheirReports) {
    AskedRights.clear();
    SetAccessCheck(RefuseEveryRight);
    Driver.OnDialog(IDD_REPORT_CENTER, [](CWindowProbe& d) {
        d.Command(33298);
        d.Click(IDOK);
    });
    CReportCenter refused;
    refused.DoModal();
    // Exactly one question is expected, so neither opening the window nor closing it may ask for a
    // right.
    EXPECT_EQ(AskedRights, (std::vector<int>{35}));
    EXPECT_TRUE(Driver.MessageBoxTexts().empty()) << "a refused right ends the command";

    SetAccessCheck(AllowEveryRight);
    Driver.AnswerAllMessageBoxes(IDOK);
    // One handler for each of the three reports, each cancelling the period, so no report goes on
    // to show its result.
    for (int n = 0; n < 3; ++n) Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    Driver.OnDialog(IDD_REPORT_CENTER, [](CWindowProbe& d) {
        d.Command(33298);
        d.Click(IDC_RCT_TOP_CUSTOMER);
        d.Click(IDC_RCT_DEPT);
        d.Click(IDOK);
    });
    CReportCenter allowed;
    allowed.DoModal();
    // The check is global and must be taken out again, or later tests would go on using it.
    SetAccessCheck(nullptr);
    EXPECT_TRUE(Driver.MessageBoxTexts().empty());
    const std::vector<UINT>& shown = Driver.DialogsShown();
    // The driver's list covers both runs, so a total of 3 also shows that the refused command
    // opened no period window.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), IDD_SALES_RANGE), 3)
        << "Sales Summary, Top Customer and Dept ask for their period";
}

}  // namespace
