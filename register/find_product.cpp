/*
 * Opens one of three product finders, picked by a store setting, and can put the chosen product on
 * the open sale. The product index is refreshed before the finder runs, and the add flag and the
 * sale are looked at afterwards. A cancelled or refused finder comes back as product 0, which
 * takes the same failure path as a product no line accepted.
 */
#include "register/find_product.h"

#include <mutex>

#include "app/access.h"
#include "products/inv_find.h"
#include "products/list_db.h"
#include "sale/find_item.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/products.h"
#include "store/sounds.h"

namespace {

constexpr int kRightAdvancedFind = 57;
constexpr uint8_t kAdvancedFind = 1;
constexpr uint8_t kAlternatesFind = 2;

// The product chosen in the store's finder, 0 for none.
uint16_t RunFinder(const std::string& text, uint8_t addFlag) {
    uint8_t mode = 0;
    {
        // The mode is copied out under the lock, so HeadMutex is not held while a modal finder
        // runs.
        std::lock_guard lock(HeadMutex);
        mode = Head.ProductSearchMode;
    }
    if (mode == kAdvancedFind) {
        if (CheckSecurity(kRightAdvancedFind)) return 0;
        CListDB find;
        find.SearchText = text;
        return find.DoModal() == IDOK ? find.ChosenProduct : 0;
    }
    if (mode == kAlternatesFind) {
        CInvFind find;
        find.AddFlag = addFlag;
        find.SearchText = text;
        return find.DoModal() == IDOK ? find.ChosenProduct : 0;
    }
    CFindItem find;
    find.AlternativesMode = addFlag;
    find.FoundItemNumber = text;
    // Checked before the narrowing to 16 bits, which would turn -1 into 65535.
    if (find.DoModal() != IDOK || find.FoundProductNumber <= 0) return 0;
    return static_cast<uint16_t>(find.FoundProductNumber);
}

}  // namespace

int16_t FindProductDispatch(const std::string& text, uint8_t addFlag) {
    Head.CheckClient();
    RefreshProductIndex();
    CKeepSecurity keep;
    const uint16_t product = RunFinder(text, addFlag);
    if (!addFlag || !CurrentSale.IsOpen()) return -1;
    const int16_t line = product > 0 ? CurrentSale.AddProductByNumber(product) : int16_t(-1);
    if (line < 0) {
        SoundBeep(100, 200);
        return -1;
    }
    CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
    SoundBeep(300, 80);
    SoundBeep(700, 100);
    return line;
}
