/*
 * Holds the rules for part rows, the kind of a built product and the discount boxes as functions
 * on plain values, without a window of their own. Fixed formats the decimal numbers for the boxes
 * and PlainNumber reads them back. In the rows, a product number of 0 stands for an empty row.
 */
#include "products/built_parts.h"

#include <charconv>

#include "products/find.h"
#include "products/linked_products.h"
#include "products/product_rules.h"

namespace {

constexpr CWholeField kTierField{"Buy", 255};

std::string Fixed(float value, int decimals) {
    char buffer[64];
    // to_chars writes a point in every locale. The longest float has 39 digits before the point,
    // so with a sign, the point and three decimals its 44 characters fit the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace

uint16_t RowAfterLookup(uint16_t row, uint16_t found, bool& beep) {
    beep = false;
    // Tested first so that an empty row whose code finds nothing gives 0 without a beep.
    if (found == row) return row;
    if (found == 0) beep = true;
    return found;
}

bool AddToFirstEmptyRow(uint16_t rows[kPartRows], uint16_t number) {
    // Only an empty row is looked for; the same number may already stand in another one.
    for (int n = 0; n < kPartRows; ++n)
        if (rows[n] == 0) {
            rows[n] = number;
            return true;
        }
    return false;
}

uint8_t OptionsForKind(uint8_t options, bool caseDefinition) {
    // For example 0xB1 (no price, not in list, no quantity and 0x80) becomes 0x90 for a parts
    // list: bits outside the four named here survive.
    const uint8_t kept = options & static_cast<uint8_t>(~(kPartsNoPrice | kPartsNoPriceNoPrint | kPartsCaseDefinition |
                                                          kPartsNoQty));
    return static_cast<uint8_t>(kept | (caseDefinition ? kPartsCaseDefinition : 0));
}

bool PricedFromParts(const CProduct& product, bool calcPriceFromParts) {
    return calcPriceFromParts && !(product.Options3 & kPartsCaseDefinition);
}

std::string PartQuantityText(float quantity) { return Fixed(quantity, 3); }

CDiscountBoxes DiscountBoxes(const CProduct& product) {
    CDiscountBoxes boxes;
    boxes.Sale = Fixed(product.SalePercent, 2);
    for (int n = 0; n < 3; ++n) {
        boxes.Qty[n] = std::to_string(product.QtyTiers[n]);
        boxes.Percent[n] = Fixed(product.DiscountPercents[n], 2);
    }
    return boxes;
}

std::string ReadDiscountBoxes(const CDiscountBoxes& boxes, CProduct& product) {
    long tiers[3] = {};
    // All three tiers are read before the product is touched, so a refusal at the third still
    // leaves it unchanged.
    for (int n = 0; n < 3; ++n) {
        const std::string refusal = WholeNumberRefusal(kTierField, boxes.Qty[n], tiers[n]);
        if (!refusal.empty()) return refusal;
    }
    product.SalePercent = PlainNumber(boxes.Sale);
    for (int n = 0; n < 3; ++n) {
        product.QtyTiers[n] = static_cast<uint8_t>(tiers[n]);
        product.DiscountPercents[n] = PlainNumber(boxes.Percent[n]);
    }
    return "";
}

uint16_t LookUpRowCode(const std::string& text, uint16_t row, bool& beep) {
    beep = false;
    if (text.empty()) return 0;
    CProduct found;
    found.Clear();
    FindProductCode(text, found, 0, 1);
    return RowAfterLookup(row, found.ProductNumber, beep);
}
