#pragma once
// What the "Manager Control" dashboard shows, worked out without its window: today's figures
// against the same weekday in the track history, the bar graph, the three dials and the text
// panels. The window only draws this.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/wintypes.h"
#include "recon/track.h"

// The live figures of one refresh.
struct CLiveFigures {
    int32_t Working = 0;
    double LaborToday = 0, LaborWeek = 0;
    int32_t PaidCount = 0, OpenCount = 0, Customers = 0, OpenCustomers = 0;
    double SalesTotal = 0, OpenTotal = 0, Cost = 0;
    // Seconds and finished sales of this computer today; both 0 when its counters are of
    // another day.
    uint32_t SaleSeconds = 0;
    int32_t SalesCounted = 0;
};
// Gathers them from the sales, the time cards and the store settings' counters.
CLiveFigures TodaysLiveFigures(const CDateTime& now);

struct CBar {
    CRect Sales, Labor;
};
struct CNeedle {
    CPoint From, To;
};
struct CDial {
    std::optional<std::string> Percent;  // "%i%%" of today against the average
    CRect PercentRect;
    std::optional<CNeedle> Today, Low, Average;  // none without a high
};

class CDashboard {
public:
    // The graph's rectangle and today as the window opened; reads the tail of Track.
    void Open(const CRect& graph, const CDateTime& today);
    // Steps today's figures into the weekday figures and takes today's bars from TodaysTrack
    // when it holds the day of now (past midnight it no longer does).
    void Refresh(const CLiveFigures& live, const CDateTime& now);

    std::vector<CBar> Bars() const;
    CDial SalesDial(const CRect& control) const;
    CDial LaborDial(const CRect& control) const;
    CDial CustomerDial(const CRect& control) const;
    std::string SalesPanel() const;
    std::string LaborPanel() const;
    std::string CustomerPanel() const;
    // What is written back to TodaysTrack after a refresh.
    CTrackFigures TrackFigures() const;

    const CRect& Graph() const { return GraphRect; }
    const CTrackHistory& History() const { return Stats; }
    double Scale() const { return BarScale; }
    int Columns() const;

private:
    int BarTop(int32_t value) const;

    CRect GraphRect;
    CDateTime Today;
    CTrackHistory Stats;
    std::vector<int32_t> SalesTop, LaborTop;  // past days, as Stats.Sales and Stats.Labor
    int32_t TodaySales = 0, TodayLabor = 0;   // today's bar values
    double BarScale = 1;
    CLiveFigures Live;
};

// A panel line: the first left characters of the label and dots, then the last right
// characters of dots, the value and CR LF.
std::string DottedLine(const std::string& label, const std::string& value, int left, int right);
std::string DottedLineInt(const std::string& label, int64_t value, int left, int right);
