// Stand-ins for application-shell steps that are not built yet; each is replaced where it is
// built.
#include "app/main_window.h"

// The Settings Starter window: not built yet.
void CMain::OnSetupStarter() {}

// The time clock window: not built yet.
void CMain::OpenTimeClock() {}
