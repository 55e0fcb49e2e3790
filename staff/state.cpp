/*
 * Sets the activity log's filter back to 0, every activity.
 */
#include "staff/state.h"

#include "staff/log_dlg.h"

void ResetStaffState() { CLogDlg::ActivityFilter = 0; }
