#include "staff/state.h"

#include "store/activitylog.h"

void ResetStaffState() { RunActivityLog = nullptr; }
