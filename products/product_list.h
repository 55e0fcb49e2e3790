#pragma once
// The product windows' one 32-column row, their search criteria and the fills of a list view:
// all products, the products that match criteria, the products of one matrix, one row again.
// The fills read the stored records (not the in-memory summaries) in position order, through
// one open of "Products" per fill, and leave the last one read in CurrentProduct.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/datetime.h"
#include "store/products.h"

constexpr int kProductListColumns = 32;
constexpr int kProductGroupRows = 1000;
constexpr int kMatrixListRows = 2000;
constexpr const char* kMoreRowItem = "!!! More...";
constexpr const char* kMoreRowDescription = " *** Search next group";
constexpr const char* kListFullItem = "!!! List is full";

// The stock choices of the search.
constexpr int32_t kStockAll = 0, kStockOut = 1, kStockIn = 2;
// Options 2: the product changed since it was last sent to the remote stores.
constexpr uint8_t kProductUpdateFlag = 0x80;

// Search criteria; the bulk change and the sale search carry their own values in it too. Texts
// are lower case and an empty one tests nothing; a list criterion counts only when its enable
// is 1.
struct CProductFilter {
    uint8_t TaxToSet;
    uint8_t Department;
    uint8_t Supplier;
    uint8_t SaleByte1;
    uint8_t Category;
    uint8_t SaleBytes2[2];
    uint8_t HiddenToSet;
    uint8_t Location;
    uint8_t SaleFlags[5];
    uint8_t DepartmentEnable;
    uint8_t SupplierEnable;
    uint8_t CategoryEnable;
    uint8_t ModifierEnables[4];
    uint8_t SaleFlag;
    uint8_t LocationEnable;
    uint8_t ChangedOnly;
    uint8_t UnchangedOnly;
    uint8_t Modifiers[4];
    int32_t LowQtyEnable;
    int32_t SaleValue1;
    uint16_t SaleValue2;
    int32_t ChangeOperation;
    int32_t StockChoice;
    int32_t SaleValue3;
    int32_t SaleSearchId;
    float SaleValue4;
    float LowQty;
    float ChangeValue;
    char SpareText[50];
    char ItemNumber[18];
    char UPC[18];
    char SaleTexts[2][50];
    char Description[50];
    char Custom1[30];
    char Custom2[30];
    char Prompt[120];
    char SaleText[134];
    CDateTime FromDate;
    CDateTime ToDate;

    CProductFilter();
    // Leaves the location and modifier criteria, the hidden flag to set, the first two sale
    // flags and the second sale text as they are: their enables keep them out of the test.
    void Clear();
};

// The texts of the product windows' search fields, as typed or chosen.
struct CProductSearchFields {
    std::string ItemNumber, Description, Custom1, Custom2, UPC, Prompt;
    std::string Category, Supplier, Department, Location;
    std::string Modifiers[4];  // Size, Color, Style, Extra
    std::string LowQty;
    int32_t StockChoice = -1;  // the stock box's row
};
// Fills a cleared record: texts lower-cased and cut to their width, list names looked up case
// blind (a name not in its list tests nothing), the low quantity read as a plain decimal.
void BuildProductFilter(const CProductSearchFields& fields, CProductFilter& filter);

// Whether CurrentProduct (or the product given) passes every criterion.
bool MatchProductSearch(const CProductFilter& filter);
bool MatchProductSearch(const CProductFilter& filter, const CProduct& product);

using CProductRow = std::array<std::string, kProductListColumns>;
CProductRow ProductRowCells(const CProduct& product);

// What a group fill did: the rows it listed, whether it stopped at its limit, and the position
// the next group starts at (just after the last one it read).
struct CProductGroup {
    int Rows = 0;
    bool Full = false;
    int NextStart = 0;
};

// One fill's walk from start: add gets the cells of each record keep takes, until limit rows.
CProductGroup ScanProductRows(int start, int limit, const std::function<bool(const CProduct&)>& keep,
                              const std::function<void(const CProductRow&)>& add);

// The fills work on any list view with DeleteAllItems, SetItemCount, InsertItem(row, text)
// (returning the row the sorted view gave it) and SetItemText(row, column, text).
template <typename ListView>
void InsertProductRow(ListView& list, const CProductRow& cells) {
    const int row = list.InsertItem(list.GetItemCount(), cells[0]);
    if (row < 0) return;
    for (int c = 1; c < kProductListColumns; ++c)
        if (!cells[c].empty()) list.SetItemText(row, c, cells[c]);
}

template <typename ListView>
void InsertGroupRow(ListView& list, const char* item, const char* description) {
    CProductRow cells{};
    cells[0] = item;
    if (description) cells[2] = description;
    InsertProductRow(list, cells);
}

template <typename ListView>
CProductGroup FillProductList(ListView& list, bool includeNoSearch) {
    list.DeleteAllItems();
    list.SetItemCount(kProductGroupRows);
    CProductGroup group = ScanProductRows(
        0, kProductGroupRows,
        [includeNoSearch](const CProduct& p) { return includeNoSearch || !(p.Options & kProductNoSearch); },
        [&list](const CProductRow& cells) { InsertProductRow(list, cells); });
    if (group.Full) InsertGroupRow(list, kMoreRowItem, kMoreRowDescription);
    return group;
}

template <typename ListView>
CProductGroup SearchProductList(ListView& list, const CProductFilter& filter, uint16_t start) {
    list.DeleteAllItems();
    list.SetItemCount(kProductGroupRows);
    CProductGroup group = ScanProductRows(
        start, kProductGroupRows, [&filter](const CProduct& p) { return MatchProductSearch(filter, p); },
        [&list](const CProductRow& cells) { InsertProductRow(list, cells); });
    if (group.Full) InsertGroupRow(list, kMoreRowItem, kMoreRowDescription);
    return group;
}

template <typename ListView>
CProductGroup FillMatrixList(ListView& list, uint16_t matrix) {
    list.DeleteAllItems();
    list.SetItemCount(kMatrixListRows);
    CProductGroup group = ScanProductRows(
        0, kMatrixListRows, [matrix](const CProduct& p) { return p.MatrixNumber == matrix; },
        [&list](const CProductRow& cells) { InsertProductRow(list, cells); });
    if (group.Full) InsertGroupRow(list, kListFullItem, nullptr);
    return group;
}

// The row keeps its place, also when the product's item number changed.
template <typename ListView>
void RefreshProductRow(ListView& list, int row, const CProduct& product) {
    const CProductRow cells = ProductRowCells(product);
    for (int c = 0; c < kProductListColumns; ++c) list.SetItemText(row, c, cells[c]);
}

// Whether a row is one a fill added itself ("!!! More...", "!!! List is full").
bool IsGroupRow(const std::string& itemCell);
