// The dashboard's figures without its window: the graph's bars, the dials and the panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard_fixture.h"
#include "recon/dashboard.h"

namespace {

const CRect kGraph(12, 116, 408, 326);
// A square of 96 pixels with its middle at (68, 68); the needle ends below are positions in the
// window, not offsets from the dial.
const CRect kDial(20, 20, 116, 116);

// Entered by hand to agree with the fixture's sales of the day: 150.00 + 200.10 + 62.50 = 412.60.
// Labor and sale seconds have no stored source here.
CLiveFigures MondayFigures() {
    CLiveFigures f;
    f.Working = 1;
    f.LaborToday = 173;
    f.LaborWeek = 827;
    f.PaidCount = 3;
    f.OpenCount = 1;
    f.Customers = 5;
    f.OpenCustomers = 2;
    f.SalesTotal = 412.60;
    f.OpenTotal = 35;
    f.Cost = 180.20;
    f.SaleSeconds = 500;
    f.SalesCounted = 3;
    return f;
}

class DashboardFiguresTest : public DashboardTest {
protected:
    // Both files must be written before Board.Open, which takes the history and the graph's scale
    // from them.
    void Open() {
        WriteText(TrackPath, History());
        WriteText(TodaysPath, TodaysBlock(173));
        Board.Open(kGraph, CDateTime::Now());
    }
    CDashboard Board;
};

TEST_F(DashboardFiguresTest, TheHistoryScalesTheGraphAndTodayMovesTheWeekdayFigures) {
    Open();
    EXPECT_EQ(Board.Columns(), 45);
    // Saturday's 800 is the highest bar and becomes 200 pixels at 0.25, from 321 up to 121.
    EXPECT_DOUBLE_EQ(Board.Scale(), 0.25);
    Board.Refresh(MondayFigures(), CDateTime::Now());
    EXPECT_NEAR(Board.History().SalesAverage, 412.60, 1e-9);
    // Today's labor of 173 replaces the 150 of 4 March as the high, while the sales high stays at
    // that day's 500.
    EXPECT_DOUBLE_EQ(Board.History().LaborHigh, 173);
    EXPECT_DOUBLE_EQ(Board.History().SalesHigh, 500);
    // The 15th has no labor: it takes no column; today's bars come from TodaysTrack.
    struct BarCase { int left, salesTop, laborTop; };
    // Tops are 321 less a quarter of the value, fraction dropped: 500 gives 321 - 125 = 196, and
    // labor of 150 gives 283.5, so 283. Each day is 8 pixels wide and follows the one before
    // without a gap.
    const BarCase expected[] = {{25, 196, 283}, {33, 121, 271}, {41, 246, 296}, {49, 217, 277}};
    const auto bars = Board.Bars();
    ASSERT_EQ(bars.size(), std::size(expected));
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].Sales, CRect(expected[i].left, expected[i].salesTop, expected[i].left + 8, 321)) << i;
        EXPECT_EQ(bars[i].Labor, CRect(expected[i].left, expected[i].laborTop, expected[i].left + 8, 321)) << i;
    }
    EXPECT_EQ(Board.TrackFigures().SalesTotal, 413);
}

TEST_F(DashboardFiguresTest, TheDialsPointAtTodayTheLowAndTheAverage) {
    Open();
    Board.Refresh(MondayFigures(), CDateTime::Now());
    const CDial sales = Board.SalesDial(kDial);
    EXPECT_EQ(sales.Percent, "100%");
    EXPECT_EQ(sales.PercentRect, CRect(46, 88, 90, 108));
    ASSERT_TRUE(sales.Today && sales.Low && sales.Average);
    // The needles can be absent, so they are tested before they are dereferenced.
    struct NeedleCase { const char* name; CNeedle needle; CPoint from, to; };
    const CDial labor = Board.LaborDial(kDial);
    const CDial customers = Board.CustomerDial(kDial);
    // Labor is 173 against an average of (150 + 100) / 2 = 125, so 138 percent; customers are 5
    // against (8 + 4) / 2 = 6, so 83.
    EXPECT_EQ(labor.Percent, "138%");
    EXPECT_EQ(customers.Percent, "83%");
    ASSERT_TRUE(labor.Today && customers.Low);
    const NeedleCase needles[] = {
        {"sales today", *sales.Today, {78, 67}, {94, 67}},   {"sales low", *sales.Low, {78, 47}, {86, 32}},
        {"sales average", *sales.Average, {91, 67}, {107, 66}}, {"labor today", *labor.Today, {75, 75}, {86, 86}},
        {"customers low", *customers.Low, {68, 44}, {68, 28}},
    };
    for (const auto& c : needles) {
        EXPECT_EQ(c.needle.From.x, c.from.x) << c.name;
        EXPECT_EQ(c.needle.From.y, c.from.y) << c.name;
        EXPECT_EQ(c.needle.To.x, c.to.x) << c.name;
        EXPECT_EQ(c.needle.To.y, c.to.y) << c.name;
    }
}

TEST_F(DashboardFiguresTest, ThePanelsShowTodayAgainstTheWeekday) {
    Open();
    Board.Refresh(MondayFigures(), CDateTime::Now());
    EXPECT_EQ(Board.SalesPanel(),
              "Sales:\r\nCount.........3\r\nPending.......1\r\nToday.......413\r\nPending......35\r\n"
              "Mon High....500\r\nMon Avg.....412\r\nMon Low.....300\r\n");
    // Net Today is 412.60 - 180.20 - 173 = 59.4, shown without its fraction. The rounded 413 and
    // 180 would give 60.
    EXPECT_EQ(Board.LaborPanel(),
              "Labor:\r\nCount.........1\r\nToday.......173\r\nWeek........827\r\n"
              "Mon High....173\r\nMon Avg.....125\r\nMon Low.....100\r\nNet Today....59\r\n");
    // 412.60 / 5 customers gives 82. The time is 500 seconds over 3 counted sales, 167 seconds or
    // 2.8 minutes.
    EXPECT_EQ(Board.CustomerPanel(),
              "Customers:\r\nServed.........5\r\nPending........2\r\nMon High.......8\r\nMon Avg........6\r\n"
              "Mon Low........4\r\nAvg$/Cust.....82\r\nTime/Cust....2.8\r\n");
}

TEST_F(DashboardFiguresTest, WithoutHistoryOrSalesTheDividedFiguresAreLeftOut) {
    // Opened without Open(), so there are no track files, and the scale falls back to 1.
    Board.Open(kGraph, CDateTime::Now());
    EXPECT_DOUBLE_EQ(Board.Scale(), 1);
    CLiveFigures none;
    Board.Refresh(none, CDateTime::Now());
    EXPECT_TRUE(Board.Bars().empty());
    const CDial sales = Board.SalesDial(kDial);
    EXPECT_FALSE(sales.Percent);
    EXPECT_FALSE(sales.Today);
    const std::string customers = Board.CustomerPanel();
    EXPECT_EQ(customers.find("Avg$/Cust"), std::string::npos);
    EXPECT_EQ(customers.find("Time/Cust"), std::string::npos);
    // No history: today compares with itself.
    CLiveFigures some = MondayFigures();
    // With 5 customers as the only figure, the average is 5 too, hence 100 percent.
    Board.Refresh(some, CDateTime::Now());
    EXPECT_EQ(Board.CustomerDial(kDial).Percent, "100%");
}

TEST_F(DashboardFiguresTest, TheSaleTimeCountersAreTodaysOnly) {
    struct CounterCase { int16_t day; int32_t sales; uint32_t seconds; };
    // 2024 is a leap year: 31 + 29 + 18 = 78. Counters marked with day 77 belong to yesterday and
    // must read as zero.
    const CounterCase cases[] = {{78, 3, 500}, {77, 0, 0}};  // 18 March is day 78
    for (const auto& c : cases) {
        ASSERT_EQ(ChangeHead([](CHead& head) {
                      head.SalesToday = 3;
                      head.SaleSecondsToday = 500;
                  }),
                  0);
        Head.CounterDay = c.day;
        const CLiveFigures live = TodaysLiveFigures(CDateTime::Now());
        EXPECT_EQ(live.SalesCounted, c.sales) << c.day;
        EXPECT_EQ(live.SaleSeconds, c.seconds) << c.day;
        // These come from the invoices, not the counters, so they hold in both cases. Four paid
        // sales are stored for today, but the one of total 0 isn't counted.
        EXPECT_EQ(live.PaidCount, 3);
        EXPECT_EQ(live.OpenCount, 1);
        EXPECT_EQ(live.Customers, 5);
        // The tolerance allows for totals stored as float, where 200.10 isn't exact.
        EXPECT_NEAR(live.SalesTotal, 412.60, 1e-4);
        EXPECT_NEAR(live.Cost, 180.20, 1e-4);
    }
}

TEST(DottedLine, ShowsTheLabelsStartAndTheValuesEnd) {
    struct LineCase { const char* label; const char* value; int left, right; const char* line; };
    // The right width includes the two characters of the line end: 8 + 9 leaves 15 visible.
    // "Count" is filled with dots to 8, and "3" gets 6 dots before it to make 7. Labels are cut at
    // their end and values at their start.
    const LineCase cases[] = {
        {"Count", "3", 8, 9, "Count.........3\r\n"},
        {"Net Today", "59", 9, 8, "Net Today....59\r\n"},
        {"Pending", "123456789", 8, 9, "Pending.3456789\r\n"},  // only the last 7 of a long value
        {"A very long label", "1", 8, 9, "A very l......1\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(DottedLine(c.label, c.value, c.left, c.right), c.line) << c.label;
    // The minus sign takes one of the dots, so the line keeps its length.
    EXPECT_EQ(DottedLineInt("Count", -4, 8, 9), "Count........-4\r\n");
}

}  // namespace
