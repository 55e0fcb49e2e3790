#pragma once
// The report window with its optional pie chart, and the chart data a report hands to it.
#include <cstdint>
#include <string>

#include "platform/wnd.h"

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
// chart beside them. The caller sets Aligns, Title, Header, Body and Chart, fills Widths and
// Landscape from the report's layout slot, runs it and stores them back.
class CSummary {
public:
    explicit CSummary(CWnd* parent = nullptr);
    intptr_t DoModal();

    uint8_t Landscape = 0;
    int ColumnCount = 0;
    int CharWidth = 0;
    int CharHeight = 0;
    uint8_t Aligns[10] = {};  // 0 left, 1 centre, 2 right
    uint8_t Widths[10] = {};  // in CharWidth units
    const CChartTable* Chart = nullptr;
    std::string Body;
    std::string Header;
    std::string Title;
};
