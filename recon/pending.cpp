// Stand-ins for reconciliation and dashboard steps that are not built yet; each is replaced
// where it is built.
#include "platform/msgbox.h"
#include "recon/settings_control.h"

// The Report Center is not built: it says so and ends.
intptr_t RunReportCenter() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}
