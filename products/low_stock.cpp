#include "products/low_stock.h"

#include "store/stock.h"
#include "terms/numbers.h"

std::vector<CLowStockRow> LowStockRows() {
    const std::vector<CLowStock> found = LowStockProducts();
    std::vector<CLowStockRow> rows;
    if (static_cast<int>(found.size()) == kLowStockListLimit)
        rows.push_back({"List is full", " !!! Display limit reached", "", ""});
    for (auto at = found.rbegin(); at != found.rend(); ++at)
        rows.push_back({at->ItemNumber, at->Description, FormatQty(at->Stock), FormatNumber(at->Price)});
    return rows;
}
