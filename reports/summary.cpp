// The chart data of the report window.
#include "reports/summary.h"

#include <cstring>

void CChartTable::Clear() { *this = CChartTable{}; }

void SortNamedValues(CChartTable& table, bool descending) {
    // A neighbour swap only when strictly out of order keeps equal values in their order.
    const int count = table.Count < 0 ? 0 : (table.Count > 255 ? 255 : table.Count);
    for (int end = count; end > 1; --end)
        for (int n = 1; n < end; ++n) {
            const float before = table.Values[n - 1], after = table.Values[n];
            if (descending ? after > before : after < before) {
                std::swap(table.Values[n - 1], table.Values[n]);
                char label[50];
                std::memcpy(label, table.Labels[n - 1], sizeof label);
                std::memcpy(table.Labels[n - 1], table.Labels[n], sizeof label);
                std::memcpy(table.Labels[n], label, sizeof label);
            }
        }
}
