// Stand-ins for inventory windows and stock reports that are not built yet; each is replaced where it is built.
#include "inventory/backorder.h"
#include "inventory/stock_reports.h"

// The backorders window: nothing changes.
void RunBackorder() {}
