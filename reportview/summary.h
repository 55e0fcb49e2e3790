#pragma once
// The report window with its optional pie chart, and the chart data a report hands to it.
#include <cstdint>
#include <string>

#include "platform/wnd.h"
#include "reportview/report_window.h"

// The chart of a report: up to 255 named amounts, each slice measured against Total. The
// caller keeps it and clears it before filling.
struct CChartTable {
    int32_t Count = 0;
    float Total = 0;
    char Title[30] = {};
    char Labels[255][50] = {};
    float Values[255] = {};

    void Clear();
};

// Orders the entries (label with value) by value in place; equal values keep their order.
void SortNamedValues(CChartTable& table, bool descending);

// "Summary": the report's caption, its rows in columns and, when Chart holds entries, the pie
// chart beside them; without a chart the window is narrowed to the list. The caller sets
// Aligns, Title, Header, Body and Chart, fills Widths and Landscape from the report's layout
// slot, runs it and stores them back.
class CSummary : public CReportWindow {
public:
    explicit CSummary(CWnd* parent = nullptr);

    const CChartTable* Chart = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    LRESULT OnNarrowToList(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Entries used, 0-255; 0 also when there is no table.
    int ChartCount() const;
};
