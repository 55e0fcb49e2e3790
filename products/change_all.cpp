/*
 * Applies one change to many listed products, found by item number, and makes the new cell texts
 * for the list. ChangeListedProducts and ReadListedProducts share WalkListedProducts, which opens
 * the product files for a batch of rows, reads the products, changes and writes them if asked,
 * closes the files and then reports the rows. ApplyListChange makes one product's change and
 * returns the list column it affects; ChangedCellText turns that column into text, so the two must
 * agree on the column numbers. The walks return the collected messages of Open and Close.
 */
#include "products/change_all.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/numtext.h"
#include "platform/text.h"
#include "store/lists.h"
#include "terms/numbers.h"

namespace {

// Rows per exclusive open of the product files.
constexpr int kRowsPerOpen = 100;

float Stored(double value) { return static_cast<float>(value); }

bool IsPriceColumn(int column) { return column >= kFirstPriceColumn && column <= kLastPriceColumn; }

}  // namespace

bool ReadChangeAllNumber(const std::string& text, float& value) {
    double v = 0;
    // The range is tested in double, before the cast: 1e39 is refused, and value then keeps what
    // it had.
    if (!ParseDouble(text, v) || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    value = static_cast<float>(v);
    return true;
}

// Changes the product in memory only and returns the list column to show anew, or -1 when nothing
// was changed: an unknown operation, or a price operation while priceColumn is no price column.
// Sums are done in double and narrowed to float once, at the end.
int ApplyListChange(const CProductFilter& request, int priceColumn, CProduct& p) {
    const double v = request.ChangeValue;
    const int level = priceColumn - kFirstPriceColumn;
    const bool price = IsPriceColumn(priceColumn);
    switch (request.ChangeOperation) {
    case kChangeFillSupplier: p.Vendors[0] = request.Supplier; return 14;
    case kChangeFillCost: p.Cost = Stored(v); return 11;
    case kChangeFillStock: p.Stock = Stored(v); return 9;
    case kChangeFillSalePercent: p.SalePercent = Stored(v); return 10;
    case kChangeAddStock: p.Stock = Stored(double{p.Stock} + v); return 9;
    case kChangeAddCost: p.Cost = Stored(double{p.Cost} + v); return 11;
    // A cost of 20 raised by 5 gives 20 + 20 * 5 / 100 = 21; a negative percentage lowers it.
    case kChangeRaiseCost: p.Cost = Stored(double{p.Cost} + double{p.Cost} * v / 100); return 11;
    case kChangeFillPrice:
        if (!price) return -1;
        p.Prices[level] = Stored(v);
        return priceColumn;
    case kChangeAddPrice:
        if (!price) return -1;
        p.Prices[level] = Stored(double{p.Prices[level]} + v);
        return priceColumn;
    case kChangeRaisePrice:
        if (!price) return -1;
        p.Prices[level] = Stored(double{p.Prices[level]} + double{p.Prices[level]} * v / 100);
        return priceColumn;
    case kChangePriceFromCostPercent:
        if (!price) return -1;
        p.Prices[level] = Stored(double{p.Cost} + double{p.Cost} * v / 100);
        return priceColumn;
    case kChangePriceFromMarkup:
        if (!price) return -1;
        // The percentage is the product's own markup for this level, not the request's value: cost
        // 20 and markup 50 give 30.
        p.Prices[level] = Stored(double{p.Cost} + double{p.Cost} * double{p.Markups[level]} / 100);
        return priceColumn;
    case kChangeTax: p.TaxID = request.TaxToSet; return 18;
    case kChangeFillCategory: p.Category = request.Category; return 15;
    case kChangeFillDepartment: p.Department = request.Department; return 16;
    case kChangeFillShipCost: p.ShippingCost = Stored(v); return 13;
    case kChangeRaiseShipCost: p.ShippingCost = Stored(double{p.ShippingCost} + double{p.ShippingCost} * v / 100); return 13;
    case kChangeAddShipCost: p.ShippingCost = Stored(double{p.ShippingCost} + v); return 13;
    case kChangeFillOrderPoint: p.OrderPoint = Stored(v); return 17;
    case kChangeHidden:
        p.Options = static_cast<uint8_t>((p.Options & ~kProductNoSearch) | (request.HiddenToSet ? kProductNoSearch : 0));
        return 19;
    case kChangeFillCommission: p.CommissionPercent = Stored(v); return 20;
    case kChangePrinters:
        // The fraction is cut off and the low eight bits are kept: 5.7 gives 5 and 259 gives 3.
        p.Printers = static_cast<uint8_t>(static_cast<long long>(std::trunc(v)) & 0xFF);
        return 27;
    default: return -1;
    }
}

std::string ChangedCellText(const CProductFilter& request, int column, const CProduct& p) {
    switch (column) {
    case 9: return FormatQty(p.Stock);
    case 10: return FormatPercent(p.SalePercent);
    case 11: return FormatNumber(p.Cost);
    case 13: return FormatNumber(p.ShippingCost);
    case 14: return VendorList.GetName(p.Vendors[0]);
    case 15: return CatList.GetName(p.Category);
    case 16: return DeptList.GetName(p.Department);
    case 17: return FormatQty(p.OrderPoint);
    case 18: return std::to_string(p.TaxID);
    case 19: return (p.Options & kProductNoSearch) ? "Yes" : "No";
    case 20: return FormatPercent(p.CommissionPercent);
    // Worked out from the request with the same cut as in ApplyListChange; p.Printers is not read
    // here.
    case 27: return ModifierGroupList(static_cast<uint8_t>(static_cast<long long>(std::trunc(request.ChangeValue)) & 0xFF));
    default: break;
    }
    if (IsPriceColumn(column)) return FormatNumber(p.Prices[column - kFirstPriceColumn]);
    return {};
}

namespace {

// The walk of both: with change, each product is changed and written; without, only read.
std::string WalkListedProducts(const std::vector<std::string>& itemNumbers,
                               const std::function<void(CProduct&)>& change,
                               const std::function<void(int row, const CProduct&)>& changed,
                               const std::function<void(int row)>& progress, int rowsPerOpen = kRowsPerOpen) {
    std::string messages;
    const int rows = static_cast<int>(itemNumbers.size());
    // What this command read or wrote, once per product, and by product number where it is.
    std::vector<CProduct> products;
    products.reserve(static_cast<size_t>(rows));
    // Each product is read over a copy of one cleared record: a cleared record asks the clock.
    const CProduct blank;
    // Maps a product number to its place in products. When two rows lead to the same product the
    // change runs once, so raising 100 by 10 percent gives 110 in both rows and not 121.
    std::unordered_map<uint16_t, size_t> done;
    std::vector<std::pair<int, size_t>> taken;
    // Keeps the loop's step positive; ReadListedProducts passes 0 for an empty list.
    rowsPerOpen = std::max(1, rowsPerOpen);
    taken.reserve(static_cast<size_t>(std::min(rows, rowsPerOpen)));
    for (int first = 0; first < rows; first += rowsPerOpen) {
        const int end = std::min(rows, first + rowsPerOpen);
        taken.clear();
        std::string failure, pending;
        {
            CProductChange files;
            if (!files.Open(failure)) {
                messages += failure;
                // Batches before this one stay written and reported; the remaining rows are not
                // tried.
                break;
            }
            for (int row = first; row < end; ++row) {
                if (progress) progress(row);
                const int p = files.FindByItemNumberNoCase(itemNumbers[static_cast<size_t>(row)]);
                // An item number that is not found is passed over: progress has seen its row, but
                // changed does not get it.
                if (p < 0) continue;
                const uint16_t number = ProductIndexEntries[static_cast<size_t>(p)].Number;
                if (auto it = done.find(number); it != done.end()) {
                    taken.emplace_back(row, it->second);
                    continue;
                }
                // Read again under the lock: a sale's stock change or another register's edit
                // made since the list was filled is kept.
                CProduct& product = products.emplace_back(blank);
                bool kept = files.Read(p, product);
                if (kept && change) {
                    change(product);
                    kept = files.Write(p, product);
                }
                if (!kept) {
                    // A product that failed enters neither done nor taken, so its row is not
                    // reported and a later row of the same product tries again.
                    products.pop_back();
                    continue;
                }
                done.emplace(number, products.size() - 1);
                taken.emplace_back(row, products.size() - 1);
            }
            pending = files.Close();
        }
        messages += pending;
        // Runs after the files are closed, so that a slow callback does not hold them.
        if (changed)
            for (const auto& [row, at] : taken) changed(row, products[at]);
    }
    return messages;
}

}  // namespace

std::string ChangeListedProducts(const std::vector<std::string>& itemNumbers,
                                 const std::function<void(CProduct&)>& change,
                                 const std::function<void(int row, const CProduct&)>& changed,
                                 const std::function<void(int row)>& progress) {
    // An empty change would turn the walk into a mere read; the function that does nothing keeps
    // it writing the products.
    const std::function<void(CProduct&)> none = [](CProduct&) {};
    return WalkListedProducts(itemNumbers, change ? change : none, changed, progress);
}

std::string ReadListedProducts(const std::vector<std::string>& itemNumbers,
                               const std::function<void(int row, const CProduct&)>& take) {
    // Nothing is written: the files are held once for all the rows.
    return WalkListedProducts(itemNumbers, {}, take, {}, static_cast<int>(itemNumbers.size()));
}

std::string SetUpdateFlags(const std::vector<std::string>& itemNumbers, bool set) {
    return ChangeListedProducts(
        itemNumbers,
        [set](CProduct& p) {
            // Only the update flag changes; the other bits of Options2 are kept.
            p.Options2 = static_cast<uint8_t>(set ? (p.Options2 | kProductUpdateFlag) : (p.Options2 & ~kProductUpdateFlag));
        },
        {});
}

std::string SetAvgCostToCost(const std::vector<std::string>& itemNumbers, const std::function<void(int row)>& progress) {
    return ChangeListedProducts(itemNumbers, [](CProduct& p) { p.AvgCost = p.Cost; }, {}, progress);
}

// Pads the description with blanks, cuts it and adds a space and the stock, right-aligned in 8.
// For 40 characters a line the description gets 31, and 31 + 1 + 8 = 40. At 9 or fewer no
// description is left; a stock text of more than 8 characters makes the line longer.
std::string StockListLine(const std::string& description, const std::string& stock, int charsPerLine) {
    std::string text = description + std::string(41, ' ');
    const int width = std::max(0, charsPerLine - 9);
    if (text.size() > static_cast<size_t>(width)) text.resize(static_cast<size_t>(width));
    char cell[64];
    std::snprintf(cell, sizeof cell, "%8s", stock.c_str());
    return text + " " + cell;
}
