// The add-on choice's two entry points: they put the chosen add-ons on the sale as child lines
// of their product's line, the first ones free, and take back the ones released.
#include <array>
#include <vector>

#include "products/add_on_select.h"
#include "sale/add_item.h"
#include "sale/lines.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/products.h"

namespace {

// The products whose add-ons are being offered right now, outermost first: an add-on that
// leads back to one of them would offer the same add-ons again until the sale is full.
std::vector<uint16_t> Offering;

class COffering {
public:
    explicit COffering(uint16_t number) { Offering.push_back(number); }
    ~COffering() { Offering.pop_back(); }
    COffering(const COffering&) = delete;
    COffering& operator=(const COffering&) = delete;
};

bool Used(const CSaleItem& line) { return line.ItemNumber[0] != 0; }

// The product is on the line, on a line above it, or among the products being offered.
bool LeadsBack(const CSale& sale, int slot, uint16_t number) {
    for (uint16_t offered : Offering)
        if (offered == number) return true;
    for (int steps = 0; slot >= 0 && slot < kSaleItems && steps < kSaleItems; ++steps) {
        if (sale.Items[slot].Product == number) return true;
        slot = sale.Items[slot].Parent;
    }
    return false;
}

// The add-on's Item# when it is still in the product index.
std::string AddOnItem(uint16_t number) {
    if (number == 0 || FindProductIndex(number) < 0) return "";
    return ProductItemNumber(number);
}

// What the add-on costs at the sale's price level, as a new line of it would.
float LevelPrice(const CSale& sale, uint16_t number) {
    CProduct addOn;
    if (!addOn.ReadByNumber(number)) return 0;
    return addOn.PriceOfLevel(sale.PriceLevel);
}

int FirstChild(const CSale& sale, int parent, uint16_t number) {
    for (int slot = 0; slot < kSaleItems; ++slot)
        if (sale.Items[slot].Product == number && sale.Items[slot].Parent == parent) return slot;
    return -1;
}

void TakeRollUp(CSaleItem& line, const CProduct& parent) {
    line.Options4 = static_cast<uint8_t>((line.Options4 & ~kOption4PriceRollUp) | (parent.Options4 & kOption4PriceRollUp));
}

}  // namespace

int16_t CAddModSel::AddChosenAddOns(CSale& sale, uint8_t parent, uint16_t product) {
    if (!Product.ReadByNumber(product)) Product.Clear();
    if (!(Product.Options4 & kOption4DontAsk)) DoModal();
    const COffering offering(product);
    int16_t last = parent;
    int got = 0;  // choices that got a line: a refused one uses up no free choice
    for (int n = 0; n < kAddOnSlots; ++n) {
        const uint16_t number = Product.AddOns[n];
        if (!(AddOnBits & (1u << n))) continue;
        const std::string item = AddOnItem(number);
        if (item.empty() || LeadsBack(sale, parent, number)) continue;
        std::array<float, kSaleItems> qtyBefore{};
        for (int s = 0; s < kSaleItems; ++s) qtyBefore[s] = Used(sale.Items[s]) ? sale.Items[s].Qty : -1;
        int line = sale.AddProduct(item, -1, kAddSale, 1.0f, 1, parent);
        if (line < 0 || line >= kSaleItems) continue;
        const bool free = got < AddOnFree;
        // Stacked onto a line of the other kind (a free one for a paid choice, or the reverse),
        // the unit would take that line's price: it gets a line of its own behind it.
        const bool stacked = qtyBefore[line] >= 0 && sale.Items[line].Qty > qtyBefore[line];
        const float ownPrice = stacked && !free ? LevelPrice(sale, number) : 0;
        if (stacked && (sale.Items[line].Price == 0) != free && (free || ownPrice != 0)) {
            if (!InsertItemCopy(sale, line)) {
                sale.Items[line].Qty = qtyBefore[line];
                continue;
            }
            sale.Items[line].Qty = qtyBefore[line];
            ++line;
            sale.Items[line].Qty = 1.0f;
            sale.Items[line].Price = ownPrice;
        }
        CSaleItem& added = sale.Items[line];
        TakeRollUp(added, Product);
        added.Parent = parent;
        if (free) added.Price = 0;
        ++got;
        last = static_cast<int16_t>(line);
    }
    if (got > 0) sale.CalcTotals();
    return last;
}

void CAddModSel::EditLineAddOns(CSale& sale, int16_t slot) {
    EditLine = slot;
    // The add-ons of an add-on line (or of a line without any) are those of the line above.
    for (int steps = 0;; ++steps) {
        if (EditLine < 0 || EditLine >= kSaleItems || steps > kSaleItems) return;
        Product.Clear();
        if (Product.ReadByNumber(sale.Items[EditLine].Product) && Product.AddOns[0] != 0) break;
        const uint8_t up = sale.Items[EditLine].Parent;
        if (up == kTopLine) return;
        EditLine = up;
    }
    AddOnMax = Product.AddOnMax;
    AddOnFree = Product.AddOnFree;
    AddOnBits = 0;
    for (const CSaleItem& line : sale.Items) {
        if (line.Product == 0 || line.Parent != EditLine) continue;
        for (int n = 0; n < kAddOnSlots; ++n)
            if (Product.AddOns[n] == line.Product) {
                AddOnBits |= 1u << n;
                break;
            }
    }
    DoModal();

    const COffering offering(Product.ProductNumber);
    const int edited = EditLine;
    int got = 0;
    for (int n = 0; n < kAddOnSlots; ++n) {
        const uint16_t number = Product.AddOns[n];
        const std::string item = AddOnItem(number);
        if (item.empty()) continue;
        int line = FirstChild(sale, edited, number);
        if (!(AddOnBits & (1u << n))) {
            if (line < 0) continue;
            // Only what the line has taken goes back to stock, as a deleted line's does; a line
            // whose stock cannot go back stays.
            if (ReturnTakenStock(sale, line)) DeleteItem(sale, line);
            continue;
        }
        if (line < 0) {
            if (LeadsBack(sale, edited, number) || !OpenItemGap(sale, edited + 1)) continue;
            line = sale.AddProduct(item, -1, kAddSale, 1.0f, 1, static_cast<uint8_t>(edited));
            if (line >= 0 && line < kSaleItems) {
                CSaleItem& added = sale.Items[line];
                added.Seat = sale.Items[edited].Seat;
                added.Parent = static_cast<uint8_t>(edited);
                TakeRollUp(added, Product);
            }
            (void)CloseItemGap(sale);
            if (line < 0 || line >= kSaleItems) continue;
            line = FirstChild(sale, edited, number);
            if (line < 0) continue;
        }
        ++got;
        sale.Items[line].Price = got <= AddOnFree ? 0 : LevelPrice(sale, number);
    }
    sale.CalcTotals();
}
