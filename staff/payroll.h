#pragma once
// This week's pay per employee, for the dashboard's payroll list: the hours of this week with
// two decimals (" Salary" for a salaried employee), the week's pay as money, and the name,
// marked "*%s" for one counted as working now.
#include <string>
#include <vector>

struct CPayrollRow {
    std::string Hours, Pay, Name;
};
struct CPayrollStatus {
    int Working = 0;          // employees counted as working now
    double LaborToday = 0;    // today's labor cost
    double LaborWeek = 0;     // this week's labor cost
    std::vector<CPayrollRow> Rows;
};
CPayrollStatus PayrollStatus();

// Any three-column list control with DeleteAllItems, InsertItem(row, text) and
// SetItemText(row, column, text); gives the same figures.
template <typename ListCtrl>
CPayrollStatus FillPayrollStatus(ListCtrl& list) {
    CPayrollStatus status = PayrollStatus();
    list.DeleteAllItems();
    int row = 0;
    for (const auto& r : status.Rows) {
        list.InsertItem(row, r.Hours);
        list.SetItemText(row, 1, r.Pay);
        list.SetItemText(row, 2, r.Name);
        ++row;
    }
    return status;
}
