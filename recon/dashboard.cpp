/*
 * Turns today's figures and the track history into positions, needles and text that a window can
 * draw as they are. Open comes first: it reads the history for the weekday, fixes the bar scale
 * and the tops of past bars, and replaces the weekday figures. Refresh then takes the figures
 * gathered by TodaysLiveFigures, widens the weekday highs and lows with them and sets today's bar
 * values. The dials, bars and panels are const and read what the last Open and Refresh left.
 */
#include "recon/dashboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/numtext.h"
#include "staff/payroll.h"
#include "store/head.h"
#include "store/scans.h"

namespace {

// The dial's degrees to radians, as the dials have always turned.
constexpr double kDegreesPerRadian = 57.2975;
constexpr int kBarWidth = 8;
const std::string kDots(22, '.');

// Whole days are compared, so the time of day plays no part: 1 January gives 1 and 1 February 32.
// A moment that cannot be split into parts gives 0, which no valid day has.
int DayOfYear(const CDateTime& moment) {
    CDateTime::Parts parts;
    if (!moment.GetParts(parts)) return 0;
    const CDateTime first = CDateTime::FromParts(parts.Year, 1, 1);
    return static_cast<int>(std::floor(moment.Value) - std::floor(first.Value)) + 1;
}

// The radius is divided by k, so a larger k lies nearer the centre: with r 60, a k of 1.5 is 40
// pixels out. The sine is subtracted because y grows downwards on the screen.
CPoint DialPoint(int cx, int cy, int r, double angle, double k) {
    return {static_cast<int>(cx + std::cos(angle) * r / k), static_cast<int>(cy - std::sin(angle) * r / k)};
}

// Zero points to 225 degrees at the lower left and high to -45 at the lower right; half of high
// gives 90, straight up. The caller must rule out a high of 0, which is divided by.
CNeedle Needle(int cx, int cy, int r, double value, double high, double from, double to) {
    const double angle = (225.0 - value / high * 270.0) / kDegreesPerRadian;
    return {DialPoint(cx, cy, r, angle, from), DialPoint(cx, cy, r, angle, to)};
}

CDial MakeDial(const CRect& control, double today, double high, double low, double average) {
    CRect face = control;
    face.DeflateRect(8, 8);
    const int cx = (face.left + face.right) / 2, cy = (face.top + face.bottom) / 2, r = face.Width() / 2;
    CDial dial;
    dial.PercentRect = CRect(cx - 22, cy + 20, cx + 22, cy + 40);
    // The fraction is cut off: 150 against an average of 200 gives 75%. An average of 0 leaves the
    // text unset.
    if (average != 0) dial.Percent = FormatInteger(static_cast<long long>(today / average * 100)) + "%";
    if (high != 0) {
        dial.Today = Needle(cx, cy, r, today, high, 3.9, 1.5);
        dial.Low = Needle(cx, cy, r, low, high, 1.7, 1);
        dial.Average = Needle(cx, cy, r, average, high, 1.7, 1);
    }
    return dial;
}

}  // namespace

CLiveFigures TodaysLiveFigures(const CDateTime& now) {
    CLiveFigures f;
    const CPayrollStatus pay = PayrollStatus();
    f.Working = pay.Working;
    f.LaborToday = pay.LaborToday;
    f.LaborWeek = pay.LaborWeek;
    float sales = 0, open = 0, cost = 0;
    TodaysSalesFigures(f.PaidCount, f.OpenCount, f.Customers, f.OpenCustomers, sales, open, cost);
    f.SalesTotal = sales;
    f.OpenTotal = open;
    f.Cost = cost;
    std::lock_guard lock(HeadMutex);
    // Before today's first sale the counters still hold an earlier day's.
    if (Head.CounterDay == DayOfYear(now)) {
        f.SaleSeconds = Head.SaleSecondsToday;
        f.SalesCounted = Head.SalesToday;
    }
    return f;
}

// With widths 8 and 9, Count and 12 give Count, eight dots, 12 and the line end. The CR LF counts
// towards right, which leaves 7 places for the value; a longer label loses its end and a longer
// value its front.
std::string DottedLine(const std::string& label, const std::string& value, int left, int right) {
    const std::string head = (label + kDots).substr(0, static_cast<size_t>(std::max(left, 0)));
    const std::string tail = kDots + value + "\r\n";
    const size_t keep = std::min(tail.size(), static_cast<size_t>(std::max(right, 0)));
    return head + tail.substr(tail.size() - keep);
}

std::string DottedLineInt(const std::string& label, int64_t value, int left, int right) {
    return DottedLine(label, FormatInteger(value), left, right);
}

int CDashboard::Columns() const { return GraphRect.Width() / kBarWidth - 4; }

int CDashboard::BarTop(int32_t value) const {
    return static_cast<int>((GraphRect.bottom - 5) - value * BarScale);
}

void CDashboard::Open(const CRect& graph, const CDateTime& today) {
    // Set before Columns and BarTop are called, as both work from it.
    GraphRect = graph;
    Today = today;
    CDateTime::Parts parts;
    today.GetParts(parts);
    Stats = ReadTrackHistory(Columns(), parts.DayOfWeek);
    int32_t most = 0;
    for (size_t i = 0; i < Stats.Sales.size(); ++i) most = std::max({most, Stats.Sales[i], Stats.Labor[i]});
    // Sales and labor share one scale, on which the largest value ends 5 pixels below the top
    // edge: a height of 110 and a most of 500 give 0.2. When there is nothing to scale, 1 avoids
    // dividing by 0.
    BarScale = most == 0 ? 1.0 : static_cast<double>(GraphRect.bottom - GraphRect.top - 10) / most;
    SalesTop.clear();
    LaborTop.clear();
    for (size_t i = 0; i < Stats.Sales.size(); ++i) {
        SalesTop.push_back(BarTop(Stats.Sales[i]));
        LaborTop.push_back(BarTop(Stats.Labor[i]));
    }
}

void CDashboard::Refresh(const CLiveFigures& live, const CDateTime& now) {
    Live = live;
    CTrackHistory& s = Stats;
    s.LaborHigh = std::max(s.LaborHigh, live.LaborToday);
    s.LaborLow = std::min(s.LaborLow, live.LaborToday);
    s.SalesHigh = std::max(s.SalesHigh, live.SalesTotal);
    s.SalesLow = std::min(s.SalesLow, live.SalesTotal);
    s.CustomerHigh = std::max(s.CustomerHigh, live.Customers);
    s.CustomerLow = std::min(s.CustomerLow, live.Customers);
    if (s.LaborLow > s.LaborAverage) s.LaborAverage = s.LaborLow;
    if (live.SalesTotal > s.SalesAverage) s.SalesAverage = live.SalesTotal;
    if (live.Customers > s.CustomerAverage) s.CustomerAverage = live.Customers;
    // The shown total and labor are those of the last full update, when it was today's.
    TodaySales = TodayLabor = 0;
    double sales = 0, labor = 0;
    // Without a track for the day of now, Live keeps the figures passed in, while today's bars and
    // the sales dial stay at 0.
    if (ReadTodaysTrack(now, sales, labor)) {
        Live.SalesTotal = sales;
        Live.LaborToday = labor;
        TodaySales = static_cast<int32_t>(sales);
        TodayLabor = static_cast<int32_t>(labor);
    }
}

std::vector<CBar> CDashboard::Bars() const {
    std::vector<CBar> bars;
    const int base = GraphRect.bottom - 5;
    int left = GraphRect.left + 5;
    auto add = [&](int salesTop, int laborTop) {
        // A value of 0 has its top on the base line, so a day without sales or without labor gets
        // no pair. The column moves on just for pairs that are drawn, which leaves no gaps.
        if (!(salesTop < base && laborTop < base && salesTop > GraphRect.top && laborTop > GraphRect.top)) return;
        left += kBarWidth;
        bars.push_back({CRect(left, salesTop, left + kBarWidth, base), CRect(left, laborTop, left + kBarWidth, base)});
    };
    for (size_t i = 0; i < SalesTop.size(); ++i) add(SalesTop[i], LaborTop[i]);
    add(BarTop(TodaySales), BarTop(TodayLabor));
    return bars;
}

CDial CDashboard::SalesDial(const CRect& control) const {
    return MakeDial(control, TodaySales, Stats.SalesHigh, Stats.SalesLow, Stats.SalesAverage);
}
CDial CDashboard::LaborDial(const CRect& control) const {
    return MakeDial(control, Live.LaborToday, Stats.LaborHigh, Stats.LaborLow, Stats.LaborAverage);
}
CDial CDashboard::CustomerDial(const CRect& control) const {
    return MakeDial(control, Live.Customers, Stats.CustomerHigh, Stats.CustomerLow, Stats.CustomerAverage);
}

std::string CDashboard::SalesPanel() const {
    const std::string day = TrackWeekdayText(Today);
    auto line = [](const std::string& label, double value) { return DottedLineInt(label, static_cast<int64_t>(value), 8, 9); };
    return "Sales:\r\n" + line("Count", Live.PaidCount) + line("Pending", Live.OpenCount) + line("Today", Live.SalesTotal) +
           line("Pending", Live.OpenTotal) + line(day + " High", Stats.SalesHigh) + line(day + " Avg", Stats.SalesAverage) +
           line(day + " Low", Stats.SalesLow);
}

std::string CDashboard::LaborPanel() const {
    const std::string day = TrackWeekdayText(Today);
    auto line = [](const std::string& label, double value) { return DottedLineInt(label, static_cast<int64_t>(value), 8, 9); };
    // May go below zero. Its label has 9 characters, so its line takes widths 9 and 8 and still
    // comes to the 17 of the other lines.
    const double net = Live.SalesTotal - Live.LaborToday - Live.Cost;
    return "Labor:\r\n" + line("Count", Live.Working) + line("Today", Live.LaborToday) + line("Week", Live.LaborWeek) +
           line(day + " High", Stats.LaborHigh) + line(day + " Avg", Stats.LaborAverage) + line(day + " Low", Stats.LaborLow) +
           DottedLineInt("Net Today", static_cast<int64_t>(net), 9, 8);
}

std::string CDashboard::CustomerPanel() const {
    const std::string day = TrackWeekdayText(Today);
    auto line = [](const std::string& label, int64_t value) { return DottedLineInt(label, value, 9, 9); };
    std::string text = "Customers:\r\n" + line("Served", Live.Customers) + line("Pending", Live.OpenCustomers) +
                       line(day + " High", Stats.CustomerHigh) + line(day + " Avg", Stats.CustomerAverage) +
                       line(day + " Low", Stats.CustomerLow);
    if (Live.Customers != 0) text += line("Avg$/Cust", static_cast<int64_t>(Live.SalesTotal / Live.Customers));
    if (Live.SalesCounted != 0) {
        // Whole seconds per sale come first: 500 seconds over 3 sales are 166, shown as 2.8
        // minutes.
        const double minutes = static_cast<double>(Live.SaleSeconds / static_cast<uint32_t>(Live.SalesCounted)) / 60.0;
        text += DottedLine("Time/Cust", FormatFixed(minutes, 1), 9, 9);
    }
    return text;
}

CTrackFigures CDashboard::TrackFigures() const {
    return {Live.SalesTotal, Live.PaidCount, Live.Cost, Live.LaborToday, Live.Customers};
}
