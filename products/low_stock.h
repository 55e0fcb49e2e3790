#pragma once
// The list of products to reorder: those marked "Inventory Priority" whose stock is below their
// order point, with their stock as quantity text and their first price as number text.
#include <string>
#include <vector>

struct CLowStockRow {
    std::string ItemNumber, Description, Stock, Price;
};
// In the order the list shows them: the last found first, at most 30, then the "List is full"
// row at the top when the limit is reached.
std::vector<CLowStockRow> LowStockRows();
// The out-of-stock list's "Out" and "Find" rows, in index order, ended by the "List is full"
// row when more than 300 were found.
std::vector<CLowStockRow> OutOfStockRows();
std::vector<CLowStockRow> ItemTextRows(const std::string& text);

// Any list control with the dialog framework's DeleteAllItems, InsertItem(row, text) and
// SetItemText(row, column, text).
template <typename ListCtrl>
void FillLowStockList(ListCtrl& list) {
    list.DeleteAllItems();
    int row = 0;
    for (const auto& r : LowStockRows()) {
        list.InsertItem(row, r.ItemNumber);
        list.SetItemText(row, 1, r.Description);
        list.SetItemText(row, 2, r.Stock);
        list.SetItemText(row, 3, r.Price);
        ++row;
    }
}
