#include "inventory/state.h"

#include "inventory/purchase_order.h"
#include "inventory/report_view.h"

void ResetInventoryState() {
    CurrentPO = CPOFile();
    SetStockReportView({});
}
