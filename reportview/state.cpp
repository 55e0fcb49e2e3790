/*
 * Clears both report steps by setting each to null.
 */
#include "reportview/state.h"

#include "reportview/report_frame.h"

void ResetReportviewState() {
    SetReportWindow(nullptr);
    SetReportPrinting(nullptr);
}
