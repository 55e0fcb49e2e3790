// Stand-ins for sale engine steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "print/printcontext.h"
#include "sale/change_window.h"
#include "sale/sale.h"
#include "sale/sales_export.h"

// The accounting interchange export of the sales: not in the program yet.
bool (*ExportSalesIif)(const std::string&, const CDateTime&, const CDateTime&, bool) = nullptr;
