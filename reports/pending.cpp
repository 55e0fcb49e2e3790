// Stand-ins for sales reports that are not built yet; each is replaced where it is built.
#include "reports/cashier_report.h"

// The cashier report: nothing is shown yet.
void CashierReport(uint8_t, const CDateTime&, const CDateTime&) {}
