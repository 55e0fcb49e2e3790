/*
 * Holds the table that ties the product editor's option boxes to bits in the product's option
 * bytes, and applies the rules between those bits. A click goes through FindOptionBox to
 * ApplyOptionBox, which changes the product and returns the refresh the window needs.
 * ApplySellModeRules is separate: it runs after a new sell mode is stored and forces the bits that
 * mode requires. Nothing here touches a window; the functions work only on the product they are
 * given.
 */
#include "products/product_flags.h"

namespace {

using R = COptionRefresh;

constexpr uint8_t kOptions2OneItemPerLine = 0x01;
constexpr uint8_t kOptions2OutOfStockHold = 0x04;
constexpr uint8_t kOptions3ReadScale = 0x08;
constexpr int kDiscontinuedBox = 2378, kTotalPromptBox = 2382;
constexpr uint8_t kSellModeCoupon = 5, kSellModeCouponPercent = 6, kSellModeLink = 7;

// The operators widen the bytes to int, hence the cast back. Clearing 0x80 in 0x85 leaves 0x05.
void SetBit(uint8_t& byte, uint8_t bit, bool on) {
    byte = static_cast<uint8_t>(on ? (byte | bit) : (byte & ~bit));
}

}  // namespace

// No two rows share a bit of the same byte, and a new row must keep to that. The count is fixed in
// the header and has to grow with the table: with too few rows the rest would be zero-filled, with
// null pointers.
const COptionBox kOptionBoxes[kOptionBoxCount] = {
    {2376, &CProduct::Options, 0x01, R::Reload, "Product is not visable in search"},
    {1510, &CProduct::Options2, 0x02, R::Reload,
     "Do not print or include this product on receipt, is deducted from inventory"},
    {2378, &CProduct::Options, 0x80, R::Reload, "Product is discontinued, not shown in re-order list"},
    {2384, &CProduct::Options2, 0x04, R::Reload, "Do not sell this product if out-of-stock"},
    {2379, &CProduct::Options3, 0x08, R::Reload, "Read scale and use weight for quantity."},
    {2578, &CProduct::Options, 0x04, R::States, "Check this for Service products or products that have no quantity"},
    {2590, &CProduct::Options4, 0x02, R::States, "Ask cashier to enter description each time this product is sold"},
    {2581, &CProduct::Options, 0x02, R::States, "Ask for a price each time this product is sold"},
    {2383, &CProduct::Options2, 0x40, R::States, "Ask cashier to enter quantity each time this product is sold"},
    {2382, &CProduct::Options4, 0x01, R::Reload,
     "Ask cashier to enter paid amount for this product, the quantity will be calculated"},
    {2586, &CProduct::Options4, 0x20, R::States, "Require a password to sell this product"},
    {2587, &CProduct::Options, 0x20, R::States, "Ask cashier to select one of the Prices 1-6"},
    {2588, &CProduct::Options, 0x40, R::States,
     "Prompt cashier to enter/scan text to be saved with the product sold. Uses Prompt Message."},
    {2380, &CProduct::Options2, 0x01, R::Reload, "Each item sold is on a different line"},
    {2386, &CProduct::Options4, 0x08, R::Reload, "This product does not require a seat assignment"},
    {2390, &CProduct::Options4, 0x40, R::Reload, "This product is food stamp eligible"},
    {2391, &CProduct::Options5, 0x04, R::Reload, "Tax1 exempt if under 4.00"},
    {2388, &CProduct::Options, 0x10, R::Reload, "Warn manager when inventory is low"},
    {1511, &CProduct::Options, 0x08, R::Reload, "Do not include this product in WebGen"},
    {2389, &CProduct::Options4, 0x10, R::None, "Print product sales label when sold"},
};

const COptionBox* FindOptionBox(int id) {
    for (const COptionBox& box : kOptionBoxes)
        if (box.Id == id) return &box;
    return nullptr;
}

COptionRefresh ApplyOptionBox(CProduct& product, const COptionBox& box, bool checked) {
    SetBit(product.*box.Byte, box.Bit, checked);
    // The extra bits are set only on checking. Checking box 2382, for example, sets 0x01 in
    // Options4 and also 0x01 in Options2; unchecking it clears only the first.
    if (checked && box.Id == kDiscontinuedBox) product.Options |= kProductNoSearch;
    if (checked && box.Id == kTotalPromptBox) product.Options2 |= kOptions2OneItemPerLine;
    return box.Refresh;
}

// Modes other than 5, 6 and 7 change nothing. Bits forced by an earlier mode are not put back when
// the user moves on to another one.
void ApplySellModeRules(CProduct& product) {
    switch (product.SellMode) {
    case kSellModeCoupon:
    case kSellModeCouponPercent:
        product.Options |= kProductService;
        product.Options3 &= static_cast<uint8_t>(~kOptions3ReadScale);
        product.Options2 |= kOptions2OneItemPerLine;
        // A coupon carries no tax of its own, so any tax chosen before is replaced by 0.
        product.TaxID = 0;
        break;
    case kSellModeLink:
        product.Options |= kProductService;
        // With the price prompt off, UpdateControlStates shows the price boxes again, though
        // disabled for a link.
        product.Options &= static_cast<uint8_t>(~kProductPricePrompt);
        product.Options3 &= static_cast<uint8_t>(~kOptions3ReadScale);
        product.Options2 &= static_cast<uint8_t>(~kOptions2OutOfStockHold);
        break;
    default: break;
    }
}
