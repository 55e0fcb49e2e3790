/*
 * Filters the stored products and turns the matches into rows of text for a list.
 * BuildProductFilter turns the search fields into a CProductFilter, MatchProductSearch tests one
 * product against it, and ProductRowCells makes the cells of a row. ScanProductRows joins these
 * steps through its callbacks and stops at a row limit, returning the position from which the next
 * call can go on. The lookup lists translate names to ids for the filter and ids back to names for
 * the rows, so they must be loaded first.
 */
#include "products/product_list.h"

#include <cstdio>
#include <cstring>

#include "platform/numtext.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "store/lists.h"
#include "terms/numbers.h"

namespace {

// Whether needle (already lower case) occurs in the field, the field's case ignored; an empty
// needle tests nothing. No text is copied: the search runs over every stored product.
bool FieldContains(const char* field, size_t width, const char* needle) {
    const size_t n = std::strlen(needle);
    if (n == 0) return true;
    // A field may be full to its last byte without a terminator, so the length is limited to its
    // width.
    const size_t length = strnlen(field, width);
    if (n > length) return false;
    // The last start tried is length - n: for "COLA" and "la" the starts are 0, 1 and 2, and the
    // match is at 2.
    for (size_t at = 0; at + n <= length; ++at) {
        size_t i = 0;
        while (i < n && AnsiToLower(field[at + i]) == needle[i]) ++i;
        if (i == n) return true;
    }
    return false;
}

// Takes the width from the array type, so a caller cannot pass a wrong one. It accepts real arrays
// only, not pointers.
template <size_t N, size_t M>
bool Contains(const char (&field)[N], const char (&needle)[M]) {
    return FieldContains(field, N, needle);
}

std::string YesNo(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

CProductFilter::CProductFilter() {
    // Zeroes the whole object, including what Clear leaves alone. The dates are set up after it,
    // because it would wipe their valid state.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    FromDate = CDateTime{0, CDateTime::valid};
    ToDate = CDateTime{0, CDateTime::valid};
    Clear();
}

// Switches all the search tests off. The ids of the modifiers and the location may keep old
// values, since they are read only when their enable flag is 1.
void CProductFilter::Clear() {
    TaxToSet = Department = Supplier = SaleByte1 = Category = 0;
    SaleBytes2[0] = SaleBytes2[1] = 0;
    SaleFlags[2] = SaleFlags[3] = SaleFlags[4] = 0;
    DepartmentEnable = SupplierEnable = CategoryEnable = 0;
    for (auto& enable : ModifierEnables) enable = 0;
    SaleFlag = LocationEnable = ChangedOnly = UnchangedOnly = 0;
    LowQtyEnable = SaleValue1 = ChangeOperation = StockChoice = SaleValue3 = 0;
    SaleValue2 = 0;
    SaleSearchId = -1;
    SaleValue4 = LowQty = ChangeValue = 0;
    // A zero in the first character is enough to empty a text, because readers stop there.
    SpareText[0] = ItemNumber[0] = UPC[0] = SaleTexts[0][0] = Description[0] = 0;
    Custom1[0] = Custom2[0] = Prompt[0] = SaleText[0] = 0;
    FromDate.Value = ToDate.Value = 0;
}

// Fills in the criteria that come from the search fields. ChangedOnly and UnchangedOnly are not
// touched, so they keep what the caller set.
void BuildProductFilter(const CProductSearchFields& in, CProductFilter& f) {
    // The texts are lowered once here, because FieldContains lowers only the product's side. A
    // needle with capitals would never match.
    SetFieldText(f.Description, AnsiLower(in.Description));
    SetFieldText(f.ItemNumber, AnsiLower(in.ItemNumber));
    SetFieldText(f.Custom1, AnsiLower(in.Custom1));
    SetFieldText(f.Custom2, AnsiLower(in.Custom2));
    SetFieldText(f.UPC, AnsiLower(in.UPC));
    SetFieldText(f.Prompt, AnsiLower(in.Prompt));
    auto lookUp = [](const CListTable& list, const std::string& name, uint8_t& id, uint8_t& enable) {
        // A name that the list does not find turns its test off, so it does not restrict the
        // search.
        enable = list.Find(name, id) ? 1 : 0;
    };
    lookUp(CatList, in.Category, f.Category, f.CategoryEnable);
    lookUp(VendorList, in.Supplier, f.Supplier, f.SupplierEnable);
    lookUp(DeptList, in.Department, f.Department, f.DepartmentEnable);
    for (int m = 0; m < 4; ++m) lookUp(ModLists[m], in.Modifiers[m], f.Modifiers[m], f.ModifierEnables[m]);
    lookUp(LocationList, in.Location, f.Location, f.LocationEnable);
    std::string quantity;
    for (char ch : in.LowQty)
        if (ch != ' ') quantity += ch;
    // Any text but spaces turns the test on, so "0" is a real limit and finds only stock below
    // zero.
    f.LowQtyEnable = quantity.empty() ? 0 : 1;
    f.LowQty = static_cast<float>(LeadingDouble(quantity));
    f.StockChoice = in.StockChoice;
}

bool MatchProductSearch(const CProductFilter& filter) { return MatchProductSearch(filter, CurrentProduct); }

// Every active criterion must hold; a filter just cleared accepts every product.
bool MatchProductSearch(const CProductFilter& f, const CProduct& p) {
    // The limit itself does not count as low: with 5, a stock of 4.5 passes and a stock of 5 does
    // not.
    if (f.LowQtyEnable == 1 && !(p.Stock < f.LowQty)) return false;
    if (f.StockChoice == kStockOut && !(p.Stock <= 0)) return false;
    if (f.StockChoice == kStockIn && !(p.Stock > 0)) return false;
    if (!Contains(p.Description, f.Description) || !Contains(p.ItemNumber, f.ItemNumber) ||
        !Contains(p.PromptMessage, f.Prompt) || !Contains(p.CustomTexts[0], f.Custom1) ||
        !Contains(p.CustomTexts[1], f.Custom2) || !Contains(p.UPC, f.UPC))
        return false;
    if (f.CategoryEnable == 1 && p.Category != f.Category) return false;
    // Only the main supplier: the other three are not searched.
    if (f.SupplierEnable == 1 && p.Vendors[0] != f.Supplier) return false;
    if (f.DepartmentEnable == 1 && p.Department != f.Department) return false;
    for (int m = 0; m < 4; ++m)
        if (f.ModifierEnables[m] == 1 && p.ModChoices[m] != f.Modifiers[m]) return false;
    if (f.LocationEnable == 1 && p.Location != f.Location) return false;
    // With both this and the next flag set, no product could pass.
    if (f.ChangedOnly == 1 && !(p.Options2 & kProductUpdateFlag)) return false;
    if (f.UnchangedOnly == 1 && (p.Options2 & kProductUpdateFlag)) return false;
    return true;
}

CProductRow ProductRowCells(const CProduct& p) {
    // The index is the column, from 0 to 31, so a cell put in between moves all later ones. The
    // prices take 3 to 8 and the modifiers 22 to 25.
    CProductRow c;
    c[0] = FieldText(p.ItemNumber);
    c[1] = FieldText(p.UPC);
    c[2] = FieldText(p.Description);
    for (int n = 0; n < 6; ++n) c[3 + n] = FormatNumber(p.Prices[n]);
    c[9] = FormatQty(p.Stock);
    c[10] = FormatQty(p.SalePercent);
    c[11] = FormatNumber(p.Cost);
    c[12] = FormatNumber(p.AvgCost);
    c[13] = FormatNumber(p.ShippingCost);
    c[14] = VendorList.GetName(p.Vendors[0]);
    c[15] = CatList.GetName(p.Category);
    c[16] = DeptList.GetName(p.Department);
    c[17] = FormatQty(p.OrderPoint);
    c[18] = std::to_string(p.TaxID);
    c[19] = YesNo(p.Options & kProductNoSearch);
    c[20] = FormatNumber(p.CommissionPercent);
    c[21] = SellModeName(p.SellMode);
    for (int m = 0; m < 4; ++m) c[22 + m] = ModLists[m].GetName(p.ModChoices[m]);
    c[26] = YesNo(p.Options & kProductService);
    c[27] = ModifierGroupList(p.Printers);
    c[28] = FieldText(p.CustomTexts[0]);
    c[29] = FieldText(p.CustomTexts[1]);
    c[30] = LocationList.GetName(p.Location);
    c[31] = FormatPercent(p.Markups[0]);
    return c;
}

CProductGroup ScanProductRows(int start, int limit, const std::function<bool(const CProduct&)>& keep,
                              const std::function<void(const CProductRow&)>& add) {
    CProductGroup group;
    // If no record is read, the next scan starts from the same place.
    group.NextStart = start;
    // Only the rows kept are copied; the last record read is handed over once at the end. A
    // file that fails part way shows the rows read before it.
    (void)ScanProducts(
        start,
        [&](int position, const CProduct& record) {
            // Set before the filter is asked, so rejected records are not read again. With a limit
            // of 2 and matches at positions 0 and 3, the scan stops at 3 and the next one starts
            // at 4.
            group.NextStart = position + 1;
            if (!keep(record)) return true;
            add(ProductRowCells(record));
            ++group.Rows;
            // The limit is tested after a row is added. Full says that the limit was reached, not
            // that more matches follow.
            group.Full = group.Rows >= limit;
            return !group.Full;
        },
        &CurrentProduct);
    return group;
}

// Group rows are known only by the text in their item cell, compared without regard to case.
bool IsGroupRow(const std::string& itemCell) {
    return AnsiEqualNoCase(itemCell, kMoreRowItem) || AnsiEqualNoCase(itemCell, kListFullItem);
}
