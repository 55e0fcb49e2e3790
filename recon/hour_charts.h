#pragma once
// The sales by hour charts of the Report Center: "Sales by Hour Graph" (24 bars, one an hour
// of the day) and "Sales by Day Graph" (weekday by hour, each cell shaded by its share of the
// week's range). Both sum the subtotals of the sales dated in their range, whatever the
// sale's state; a change of either date gathers and draws them again at once.
#include <cstdint>

#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/dc.h"
#include "platform/wnd.h"

// The subtotals of the sales dated from start to end (both included) by hour of the day and
// by weekday (0 Monday .. 6 Sunday) and hour, from the headers in one pass over "Invoices".
// False (and nothing added) when "Invoices" cannot be opened.
struct CHourSums {
    float Hour[24] = {};
    float Cell[7][24] = {};
};
bool GatherHourSums(CDateTime start, CDateTime end, CHourSums& sums);

// The bars of the hour chart.
struct CHourFigures {
    float Hour[24] = {};
    float Scale = 1;
    float Step = (600 - 70) / 24.0f;
    float High = 0, Low = 0;
    CRect Graph{70, 50, 600, 150};

    void Prepare();
    CRect Bar(int hour) const;
};
COLORREF HourColour(int hour);

// The cells of the hour-of-week chart.
struct CDayFigures {
    float Range = 0;
    int32_t LastHour = 0, FirstHour = 0;
    CRect Grid{80, 34, 599, 380};
    float Cell[7][24] = {};

    void Prepare();
    // The hours shown; 0 when there is no sale.
    int Rows() const;
    CRect CellRect(int day, int hour) const;
    // The band 0-9 of a non-zero value.
    int Band(float value) const;
};
COLORREF BandColour(int band);

class CSalesHour : public CDialog {
public:
    explicit CSalesHour(CWnd* parent = nullptr);

    CHourFigures Figures;
    CDateTime From;
    CDateTime To;

    void LoadData();
    void Paint(CDC& dc);

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnDateChange(NMHDR* header, LRESULT* result);
    CDateTimeCtrl FirstDay;
    CDateTimeCtrl LastDay;
    DECLARE_MESSAGE_MAP()
};

class CSalesDay : public CDialog {
public:
    explicit CSalesDay(CWnd* parent = nullptr);

    CDayFigures Figures;
    CDateTime From;
    CDateTime To;

    void LoadData();
    void Paint(CDC& dc);

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnDateChange(NMHDR* header, LRESULT* result);
    CDateTimeCtrl FirstDay;
    CDateTimeCtrl LastDay;
    DECLARE_MESSAGE_MAP()
};
