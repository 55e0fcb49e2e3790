/*
 * Turns the product records found by the stock queries into rows of display text, adding a marker
 * row when a query reached its limit.
 */
#include "products/low_stock.h"

#include "store/stock.h"
#include "terms/numbers.h"

// The marker goes in first and the products follow from last to first. A result of exactly
// kLowStockListLimit products already counts as full.
std::vector<CLowStockRow> LowStockRows() {
    const std::vector<CLowStock> found = LowStockProducts();
    std::vector<CLowStockRow> rows;
    if (static_cast<int>(found.size()) == kLowStockListLimit)
        rows.push_back({"List is full", " !!! Display limit reached", "", ""});
    for (auto at = found.rbegin(); at != found.rend(); ++at)
        rows.push_back({at->ItemNumber, at->Description, FormatQty(at->Stock), FormatNumber(at->Price)});
    return rows;
}

namespace {

// Keeps the order found and puts the marker last; full comes from the query, not from the row
// count.
std::vector<CLowStockRow> RowsOf(const std::vector<CLowStock>& found, bool full) {
    std::vector<CLowStockRow> rows;
    for (const CLowStock& p : found) rows.push_back({p.ItemNumber, p.Description, FormatQty(p.Stock), FormatNumber(p.Price)});
    if (full) rows.push_back({"List is full", " !!! Display limit reached", "", ""});
    return rows;
}

}  // namespace

std::vector<CLowStockRow> OutOfStockRows() {
    bool full = false;
    const auto found = OutOfStockProducts(full);
    return RowsOf(found, full);
}

std::vector<CLowStockRow> ItemTextRows(const std::string& text) {
    bool full = false;
    const auto found = ProductsWithItemText(text, full);
    return RowsOf(found, full);
}
