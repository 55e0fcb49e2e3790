/*
 * Runs one of three product search windows, picked by Head.ProductSearchMode, and turns the choice
 * into a line of CurrentSale when the caller asks for that. ChooseProduct reduces each window to a
 * product number, with 0 for a cancel or a refused right. FindProductDispatch then adds the
 * product and beeps for the outcome.
 */
#include "sale/find_product.h"

#include "platform/msgbox.h"
#include "products/inv_find.h"
#include "products/list_db.h"
#include "sale/find_item.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/products.h"
#include "store/sounds.h"

namespace {

constexpr int kRightAdvancedFind = 57;

enum : uint8_t { kSimpleFind = 0, kAdvancedFind = 1, kAlternatesFind = 2 };

// The product number the store's finder chose; 0 when none.
int32_t ChooseProduct(const std::string& searchText, uint8_t add) {
    switch (Head.ProductSearchMode) {
    case kAdvancedFind: {
        if (AccessRefused(kRightAdvancedFind)) return 0;
        CListDB find;
        find.SearchText = searchText;
        return find.DoModal() == IDOK ? find.ChosenProduct : 0;
    }
    case kAlternatesFind: {
        CInvFind find;
        find.AddFlag = add;
        find.SearchText = searchText;
        return find.DoModal() == IDOK ? find.ChosenProduct : 0;
    }
    // Also takes any mode value other than 0 to 2.
    default: {
        CFindItem find;
        find.AlternativesMode = add;
        find.FoundItemNumber = searchText;
        return find.DoModal() == IDOK ? find.FoundProductNumber : 0;
    }
    }
}

}  // namespace

int16_t FindProductDispatch(const std::string& searchText, uint8_t add) {
    Head.CheckClient();
    RefreshProductIndex();
    CKeepSecurity keep;
    const int32_t product = ChooseProduct(searchText, add);
    // Tested after the finder has run, so a plain lookup gives -1 even when a product was chosen.
    if (!CurrentSale.IsOpen() || add == 0) return -1;
    int16_t slot = -1;
    // The range test comes before the cast: 65537 would otherwise be cut to 16 bits and add
    // product 1.
    if (product > 0 && product <= UINT16_MAX) slot = CurrentSale.AddProductByNumber(static_cast<uint16_t>(product));
    if (slot < 0) {
        SoundBeep(100, 200);
        return -1;
    }
    CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
    SoundBeep(300, 80);
    SoundBeep(700, 100);
    return slot;
}
