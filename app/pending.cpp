// Stand-ins for application-shell steps that are not built yet; each is replaced where it is
// built.
#include "app/main_window.h"
#include "store/localset.h"

// The daily backup offer at exit: none yet.
void CMain::DailyBackup() {}

// The Settings Starter window: not built yet.
void CMain::OnSetupStarter() {}

// Printing a finished sale on the printer slots: nothing prints yet.
void CMain::PrintOnAllPrinters() {}

// The cashier log-in and the staff choice: nobody logs in or is chosen yet.
bool CLocalSet::CashierLogInOut() { return false; }
bool CLocalSet::SelectStaff(uint8_t&) { return false; }
