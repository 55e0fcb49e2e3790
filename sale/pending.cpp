// Stand-ins for sale engine steps that are not built yet; each is replaced where it is built.
#include "sale/sales_export.h"

// The accounting interchange export of the sales: not in the program yet.
bool (*ExportSalesIif)(const std::string&, const CDateTime&, const CDateTime&, bool) = nullptr;
