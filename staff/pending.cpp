// Stand-ins for staff and time-clock windows that are not built yet; each is replaced where it
// is built.
#include "platform/msgbox.h"
#include "staff/time_clock_report.h"

// The time-card window: it says so and changes nothing.
CTimeClockReport::CTimeClockReport(CWnd* parent) : CDialog(0, parent) {}

intptr_t CTimeClockReport::DoModal() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}
