// Stand-ins for inventory windows and stock reports that are not built yet; each is replaced where it is built.
#include "inventory/stock_reports.h"
#include "inventory/store_inventory.h"
#include "platform/msgbox.h"

// The multi-store inventory view is not built: it says so and changes nothing.
void RunStoreInventory(const std::string&) { AfxMessageBox("This is not available yet."); }
