#pragma once
// The Z-out history list: the Z-outs of a date range as the rows the history window shows.
#include <string>
#include <vector>

#include "platform/datetime.h"

struct CChartTable;

// One row of the Z-out history list: number, cashier, start, end, total, register.
struct CZOutRow {
    std::string Columns[6];
};

// The rows of the Z-outs whose period lies within [start, end], in file order.
std::vector<CZOutRow> ReadZOutRows(const CDateTime& start, const CDateTime& end);

// Empties the list view and lists the Z-outs of the date range, each inserted at the top, so
// that a list kept sorted by its first column descending shows the newest first. ListView is
// any list view with DeleteAllItems, InsertItem(row, text) and SetItemText(row, column, text).
template <typename ListView>
void FillZOutList(ListView& list, const CDateTime& start, const CDateTime& end) {
    list.DeleteAllItems();
    for (const CZOutRow& row : ReadZOutRows(start, end)) {
        const int at = list.InsertItem(0, row.Columns[0]);
        for (int column = 1; column < 6; ++column) list.SetItemText(at, column, row.Columns[column]);
    }
}

// The report of one stored Z-out, as the report window shows it: its title, column header and
// body, and the chart of its recorded payments.
struct CZOutReport {
    std::string Title;
    std::string Header;
    std::string Body;
};
// False, with nothing filled, when no stored Z-out has the number.
bool BuildZOutReport(uint32_t number, CZOutReport& report, CChartTable& chart);
