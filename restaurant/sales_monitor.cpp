/*
 * Ties the sales monitor dialog to its resource template.
 */
#include "restaurant/sales_monitor.h"

#include "resources/manager.h"

COrderView::COrderView() : CDialog(IDD_SALES_MONITOR, nullptr) {}
