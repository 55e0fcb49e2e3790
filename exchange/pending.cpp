// Stand-ins for import and export steps that are not built yet; each is replaced where it is
// built.
#include "exchange/sales_export.h"

bool (*ExportSalesIif)(const std::string&, const CDateTime&, const CDateTime&, bool) = nullptr;
