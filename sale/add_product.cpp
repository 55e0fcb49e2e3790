/*
 * Turns a product code into sale lines. AddProduct looks the product up, applies the stock hold,
 * adds the line and then calls itself for the parts of a built product, one depth further down and
 * with the new line as parent; MarkPart then fits each added part to the product's options.
 * AddProductByNumber and AddItemsFromSale enter the same path at depth 0 without a parent.
 * HeadMutex is held just long enough to copy a setting, so it is free again before a window opens.
 */
#include <string>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/pole.h"
#include "products/find.h"
#include "products/stock_warn.h"
#include "sale/add_item.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/products.h"

namespace {

constexpr uint8_t kBuiltPartsPrinter = 5;
constexpr int kBuiltParts = 8;
// Sale flags that come with a customer: the three tax exemptions and the club discount.
constexpr uint8_t kCustomerSaleFlags = kSaleExemptTax1 | kSaleClubDiscount | kSaleExemptTax2 | kSaleExemptTax3;

// The options are the built product's, the fields changed are the part line's. Hidden parts have
// their printer bits replaced, not added to. Prices change here without new totals, so CalcTotals
// has to follow.
void MarkPart(CSaleItem& child, uint8_t options3, uint8_t parent) {
    if (options3 & kOption3PartsNoPrice) {
        child.Price = 0;
        child.Options3 |= kOption3NoPrice;
    }
    if (options3 & kOption3PartsHidden) {
        child.Price = 0;
        child.Cost = 0;
        child.PrinterBits = kBuiltPartsPrinter;
        child.Options2 |= kOption2NotListed;
    }
    if (options3 & kOption3PartsNotListed) child.Options2 |= kOption2NotListed;
    if (options3 & kOption3PartsQtyHidden) child.Options3 |= kOption3QtyNotPrinted;
    child.Parent = parent;
}

bool OutOfStockWarningOn() {
    std::lock_guard lock(HeadMutex);
    return Head.OutOfStockWarning != 0;
}

}  // namespace

int16_t CSale::AddProduct(const std::string& code, int16_t slot, uint8_t mode, float qty, int depth, uint8_t parent) {
    CProduct product;
    uint8_t chooser;
    {
        std::lock_guard lock(HeadMutex);
        chooser = Head.ShowDuplicateUpcMatches;
    }
    // Only the code the cashier typed or scanned may create a product; a built product's parts never do.
    FindProductCode(code, product, depth == 0 ? 1 : 0, chooser);
    if (product.ItemNumber[0] == 0) return -1;
    const std::string description = FieldText(product.Description);
    // The hold stops sales only: what the sale would then hold, units added included; a held
    // product can always be taken back.
    if (mode == kAddSale && (product.Options2 & kOption2StockHold) &&
        product.Stock < QtyOfProduct(*this, product.ProductNumber) + qty) {
        // With a stock of 5 and 4 on the sale, one more passes (5 < 5 is false) and two more are
        // refused (5 < 6).
        std::string text = kOutOfStockHold;
        text.replace(text.find("%s"), 2, description);
        AfxMessageBox(text);
        return -1;
    }
    // Parts that contain each other would recurse without end. A nested call came in with slot -1,
    // so its caller gets -1 back and skips the part.
    if (depth > kMaxBuiltDepth) {
        AfxMessageBox(kBuiltLoop);
        return slot;
    }
    if (product.SellMode == kKindLink) {
        if (HasAddOns(product)) slot = AddChosenAddOns(*this, product, parent);
    } else {
        slot = AddItem(product, slot, mode, parent, qty, code);
        if (slot < 0) return -1;
        const bool built = product.Parts[0] != 0 && !(product.Options3 & kOption3CaseDefinition);
        if (!(product.Options & kProductService) && !built && OutOfStockWarningOn()) {
            const float stock = product.StockWithLinked();
            // The new line is already counted: with a stock of 3, a total of 3 stays quiet and 4
            // warns. The line stays on the sale either way.
            if (QtyOfProduct(*this, Items[slot].Product) > stock) {
                CStockWarn warn;
                warn.ProductText = description;
                warn.Stock = product.Stock;
                warn.DoModal();
            }
        }
    }
    ++depth;
    if (!(product.Options3 & kOption3CaseDefinition)) {
        // Fixed before the loop, because a link product moves slot to each part it adds; read
        // later, it would hang the second part under the first.
        const uint8_t partParent = slot >= 0 && slot < kSaleItems ? static_cast<uint8_t>(slot) : kTopLine;
        bool partsAdded = false;
        for (int k = 0; k < kBuiltParts; ++k) {
            if (product.Parts[k] == 0) continue;
            const std::string item = ProductItemNumber(product.Parts[k]);
            if (item.empty()) continue;
            // Quantities multiply down the levels: 2 of a product that takes 3 of a part add 6.
            const int16_t child = AddProduct(item, -1, mode, qty * product.PartQtys[k], depth, partParent);
            if (child < 0 || child >= kSaleItems) continue;
            MarkPart(Items[child], product.Options3, partParent);
            partsAdded = true;
            if (product.SellMode == kKindLink) slot = child;
        }
        if (partsAdded) CalcTotals();
    }
    // Nested calls show their parts first; the outermost call runs last, so its line is the one
    // left on the display.
    if (slot >= 0 && slot < kSaleItems)
        PoleDisplay(FieldText(Items[slot].Description), FormatPoleLine(Items[slot].Qty, Items[slot].Amount));
    return slot;
}

int16_t CSale::AddProductByNumber(uint16_t number) {
    const std::string item = ProductItemNumber(number);
    if (item.empty()) return -1;
    return AddProduct(item, -1, kAddSale, 1.0f, 0, kTopLine);
}

void CSale::AddItemsFromSale(const CSale& other) {
    PriceLevel = other.PriceLevel;
    Customer = other.Customer;
    ShipTo = other.ShipTo;
    // The customer's terms, exemptions and club discount come with the customer.
    TermsId = other.TermsId;
    Flags = static_cast<uint8_t>((Flags & ~kCustomerSaleFlags) | (other.Flags & kCustomerSaleFlags));
    for (const CSaleItem& line : other.Items) {
        // Child lines are skipped because AddProduct builds the parts again from the product;
        // copied as well, they would be on the sale twice.
        if (line.Parent != kTopLine || line.ItemNumber[0] == 0) continue;
        AddProduct(FieldText(line.ItemNumber), -1, kAddSale, line.Qty, 0, kTopLine);
    }
}
