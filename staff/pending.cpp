// Stand-ins for staff and time-clock windows that are not built yet; each is replaced where it
// is built.
#include "staff/employee_dlg.h"
#include "staff/payroll.h"
#include "staff/time_clock.h"

// The employee editor: it ends as cancelled, adding nobody.
CEmployeeDlg::CEmployeeDlg(CWnd* parent) : CDialog(0, parent) {}

intptr_t CEmployeeDlg::DoModal() { return IDCANCEL; }

// The time clock is not built: it ends at once.
CTimeClock::CTimeClock(CWnd*) {}
intptr_t CTimeClock::DoModal() { return IDCANCEL; }

// The pay figures are not built: no labor cost, and the list says so.
CPayrollStatus PayrollStatus() {
    CPayrollStatus status;
    status.Rows.push_back({"", "", "This is not available yet."});
    return status;
}
