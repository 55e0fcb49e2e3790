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
    bool LogRead = false;     // false: the log did not open; no figures, no rows
    std::vector<CPayrollRow> Rows;
};
// Reloads the employee table and reads this week's punches; an unreadable log gives only the
// count of working employees and no rows.
CPayrollStatus PayrollStatus();

struct CDateTime;
// Today's labor cost: today's punches at their pay rates, open ones up to now, and a seventh of
// each working employee's weekly salary; 0 when the log does not open. Any thread.
double LaborCostToday();
// The labor cost of the punches that start in from..to (both included), and the weekly
// salaries for the days of the range; 0 when the log does not open. Any thread.
double LaborCostOfDay(const CDateTime& from, const CDateTime& to);

// Any three-column list control with DeleteAllItems, InsertItem(row, text) and
// SetItemText(row, column, text); gives the same figures.
template <typename ListCtrl>
CPayrollStatus FillPayrollStatus(ListCtrl& list) {
    CPayrollStatus status = PayrollStatus();
    if (!status.LogRead) return status;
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
