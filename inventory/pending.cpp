// Stand-ins for inventory windows and stock reports that are not built yet; each is replaced where it is built.
#include "inventory/stock_reports.h"
#include "platform/msgbox.h"
