// Stand-ins for application-shell steps that are not built yet; each is replaced where it is
// built.
#include "app/main_window.h"

// The daily backup offer at exit: none yet.
void CMain::DailyBackup() {}


// The time clock window: not built yet.
void CMain::OpenTimeClock() {}
