// Stand-ins for multi-store exchange steps that are not built yet; each is replaced where it
// is built.
#include "remote/schedule.h"

// Without the exchange there is no schedule to move.
void UpdateReportSchedule() {}
