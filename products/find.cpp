#include "products/find.h"

#include <mutex>

#include "platform/text.h"
#include "store/products.h"

namespace {

// Only the first eight products that share a UPC are ever offered.
constexpr int kUpcMatches = 8;

bool SameCode(const std::string& code, const char* field, size_t width) {
    // Most positions differ in the first character: test it before the whole text.
    if (AnsiToUpper(field[0]) != AnsiToUpper(code[0])) return false;
    return AnsiEqualNoCase(code, FieldText(field, width));
}

}  // namespace

void FindProductCode(const std::string& code, CProduct& product, uint8_t, uint8_t) {
    if (code.empty()) {
        product.Clear();
        return;
    }
    uint16_t itemMatch = 0;
    uint16_t upcMatches[kUpcMatches] = {};
    int upcCount = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        // An item number is found through the index's hash; only UPCs need the walk.
        const int hashed = FindProductByItemNumberNoCase(code);
        if (hashed >= 0 && hashed < static_cast<int>(ProductSummaries.size()) &&
            !(ProductSummaries[hashed].Options & kProductDiscontinued))
            itemMatch = ProductIndexEntries[hashed].Number;
        int count = ProductIndex.Count;
        if (count > static_cast<int>(ProductIndexEntries.size())) count = static_cast<int>(ProductIndexEntries.size());
        if (count > static_cast<int>(ProductSummaries.size())) count = static_cast<int>(ProductSummaries.size());
        for (int position = 0; position < count && itemMatch == 0; ++position) {
            const CProductSummary& summary = ProductSummaries[position];
            if (summary.Options & kProductDiscontinued) continue;
            const CProductIndexEntry& entry = ProductIndexEntries[position];
            if (SameCode(code, entry.ItemNumber, sizeof entry.ItemNumber)) {
                itemMatch = entry.Number;
                break;
            }
            if (SameCode(code, summary.UPC, sizeof summary.UPC)) {
                upcMatches[upcCount++] = entry.Number;
                if (upcCount == kUpcMatches) break;
            }
        }
    }
    // By number, not position: the read refreshes the index, and another register's delete may
    // have moved a different product into the position the walk saw.
    const uint16_t found = itemMatch != 0 ? itemMatch : upcCount > 0 ? upcMatches[0] : 0;
    if (found == 0 || !product.ReadByNumber(found)) product.Clear();
}
