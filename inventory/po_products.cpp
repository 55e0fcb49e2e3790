/*
 * Turns product records into the rows listed for a purchase order, chosen either by supplier and
 * category or by a search text. Both ways walk the product store with a callback that adds to a
 * local list, and one product can give several rows, since each supplier slot has its own item
 * number and cost.
 */
#include <algorithm>
#include <cstring>

#include "inventory/purchase_order.h"
#include "platform/text.h"
#include "store/products.h"

namespace {

constexpr int kSupplierSlots = 4;

CPOProductRow RowOf(const CProduct& p, const std::string& item, float cost, float order) {
    return {item, FieldText(p.Description), p.Stock, cost, p.OrderPoint, order, p.ProductNumber};
}

}  // namespace

std::vector<CPOProductRow> POFilterRows(bool bySupplier, uint8_t supplier, bool byCategory, uint8_t category) {
    std::vector<CPOProductRow> rows;
    (void)ScanProducts(0, [&](int, const CProduct& p) {
        if (byCategory && p.Category != category) return true;
        if (p.Options & kProductDiscontinued) return true;
        for (int s = 0; s < kSupplierSlots; ++s) {
            const uint8_t id = p.Vendors[s];
            // With a supplier filter, id 0 never matches, so an empty slot is not listed. Without
            // one, slot 0 is always listed, so a product with no supplier still gets one row.
            const bool shown = bySupplier ? id != 0 && id == supplier : s == 0 || id != 0;
            if (!shown) continue;
            std::string item = FieldText(p.VendorItemNumbers[s]);
            if (item.empty()) item = FieldText(p.ItemNumber);
            rows.push_back(RowOf(p, item, p.VendorCosts[s], SuggestedOrder(p.OrderQty, p.OrderPoint, p.Stock)));
            if (static_cast<int>(rows.size()) >= kPOFilterRowLimit) return false;
        }
        return true;
    });
    return rows;
}

std::vector<CPOProductRow> POSearchRows(const std::string& text) {
    const std::string wanted = AnsiUpper(text);
    const auto& upper = AnsiUpperTable();
    std::vector<CPOProductRow> rows;
    std::string folded;
    (void)ScanProducts(0, [&](int, const CProduct& p) {
        bool match = !(p.Options & kProductDiscontinued) && AnsiUpper(FieldText(p.ItemNumber)) == wanted;
        if (!match) {
            // The description may fill its field with no terminator, so the copy is bounded by the
            // field's size.
            folded.assign(p.Description, strnlen(p.Description, sizeof p.Description));
            for (char& c : folded) c = upper[static_cast<unsigned char>(c)];
            // An empty search text is found at position 0 and so matches every product.
            match = folded.find(wanted) != std::string::npos;
        }
        if (!match) return true;
        rows.push_back(RowOf(p, FieldText(p.ItemNumber), p.Cost, SuggestedOrder(p.OrderQty, p.OrderPoint, p.Stock)));
        for (int s = 0; s < kSupplierSlots; ++s) {
            const std::string item = FieldText(p.VendorItemNumbers[s]);
            if (!item.empty()) rows.push_back(RowOf(p, item, p.VendorCosts[s], p.OrderQty));
        }
        return true;
    });
    return rows;
}
