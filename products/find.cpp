#include "products/find.h"

#include <algorithm>
#include <mutex>

#include "platform/wintypes.h"
#include "print/embedded_upc.h"
#include "print/upc_format.h"
#include "products/product_select.h"
#include "products/quick_add.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sounds.h"
#include "web/amazon.h"

namespace {

constexpr int kRightQuickAdd = 50;
constexpr int kRightOnlineSearch = 19;
constexpr uint8_t kShowAlternates = 0x80;  // LocalSet.ScreenFlags

// The chosen slot's number, or 0 when the window was closed without a button.
uint16_t ChooseAmong(const uint16_t numbers[kProductSelectSlots]) {
    CProductSelectDlg choose;
    if (!choose.Choose(numbers) || !choose.Chosen) return 0;
    return numbers[choose.ChosenSlot];
}

// An out-of-stock product's alternates and the product itself, when any alternate is set.
void OfferAlternates(CProduct& product) {
    uint16_t numbers[kProductSelectSlots] = {};
    std::copy(std::begin(product.Alternates), std::end(product.Alternates), numbers);
    if (std::all_of(std::begin(numbers), std::end(numbers), [](uint16_t n) { return n == 0; })) return;
    auto empty = std::find(std::begin(numbers), std::end(numbers), 0);
    if (empty != std::end(numbers)) *empty = product.ProductNumber;
    const uint16_t chosen = ChooseAmong(numbers);
    if (chosen == 0 || chosen == product.ProductNumber) return;
    CProduct alternate;
    if (alternate.ReadByNumber(chosen)) product = alternate;
}

// The access check asks with the level and user as they stand; the command's own level and user
// come back afterwards, whatever the password raised them to.
bool Granted(int right) {
    const uint8_t level = LocalSet.SecurityLevel;
    const uint8_t user = LocalSet.SecurityUser;
    if (AccessRefused(right)) return false;
    LocalSet.SecurityLevel = level;
    LocalSet.SecurityUser = user;
    return true;
}

// A code that found nothing: the quick add window or the online store search, as set.
void OfferNewProduct(const std::string& code, CProduct& product) {
    bool quickAdd = false;
    bool onlineSearch = false;
    {
        std::lock_guard lock(HeadMutex);
        quickAdd = Head.QuickAddWindow;
        onlineSearch = Head.OnlineSearchWindow;
    }
    product.Clear();
    if (quickAdd) {
        if (!Granted(kRightQuickAdd)) return;
        CurrentProduct.Clear();
        CQuickAdd add;
        add.ItemNumber = code;
        PlayChord();
        if (add.DoModal() == IDOK) product = CurrentProduct;
    } else if (onlineSearch) {
        if (!Granted(kRightOnlineSearch)) return;
        CAmazon search;
        search.Lookup = 1;
        search.Query = code;
        if (search.DoModal() == IDOK) product = CurrentProduct;
    }
}

}  // namespace

void FindProductCode(const std::string& typed, CProduct& product, uint8_t allowAdd, uint8_t useChooser) {
    if (typed.empty()) {
        product.Clear();
        return;
    }
    std::string code = typed;
    std::string item;
    if (UpcFormat.PrefixMode != 0 && IsEmbeddedUpc(code, item) && !item.empty()) code = item;

    uint16_t itemMatch = 0;
    uint16_t upcMatches[kProductSelectSlots] = {};
    int upcCount = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        const auto listed = [](int p) {
            return p >= 0 && p < static_cast<int>(ProductSummaries.size()) &&
                   !(ProductSummaries[p].Options & kProductDiscontinued);
        };
        // The item number typed exactly wins; behind a discontinued one, the lowest case-blind
        // match still sold. Any item number match wins over every UPC match.
        int position = FindProductByItemNumber(code);
        if (!listed(position)) {
            position = -1;
            for (int p : FindProductsByItemNumberNoCase(code))
                if (listed(p)) {
                    position = p;
                    break;
                }
        }
        if (position >= 0) {
            itemMatch = ProductIndexEntries[position].Number;
        } else {
            for (int p : FindProductsByUpc(code))
                if (listed(p) && upcCount < kProductSelectSlots) upcMatches[upcCount++] = ProductIndexEntries[p].Number;
        }
    }
    // By number, not position: the read refreshes the index, and another register's delete may
    // have moved a different product into the position found.
    if (itemMatch != 0) {
        if (!product.ReadByNumber(itemMatch)) {
            product.Clear();
            return;
        }
        if (product.Stock < 1 && useChooser && (LocalSet.ScreenFlags & kShowAlternates)) OfferAlternates(product);
        return;
    }
    if (upcCount > 0) {
        const uint16_t found = upcCount > 1 && useChooser ? ChooseAmong(upcMatches) : upcMatches[0];
        if (found == 0 || !product.ReadByNumber(found)) product.Clear();
        return;
    }
    if (allowAdd) OfferNewProduct(code, product);
    else product.Clear();
}
