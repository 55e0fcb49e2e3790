// Which lines a printer slot prints, by the item filter of the selected slot.
#include "print/printcontext.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"

#include <algorithm>

namespace {
constexpr uint8_t kLineNotOnReceipt = 0x02;
}

// An empty item number marks an unused slot. An unknown filter value prints nothing.
bool CSale::ItemNeedsPrinting(int slot) const {
    const CSaleItem& item = Items[slot];
    if (item.ItemNumber[0] == 0) return false;
    switch (PrintContext.ItemFilter) {
    case 0: return !(item.Flags & kLineNotOnReceipt);
    // The bits work as a mask: with PrinterBit 4, a line with PrinterBits 6 prints and one with 3
    // does not.
    case 1: return (item.PrinterBits & PrintContext.PrinterBit) != 0;
    case 2:
        return (item.PrinterBits & PrintContext.PrinterBit) != 0 && UntakenQty(item) > 0;
    default: return false;
    }
}

bool CSale::HasItemsToPrint() const {
    for (int slot = 0; slot < kSaleItems; ++slot)
        if (ItemNeedsPrinting(slot)) return true;
    return false;
}

bool CSale::HasItemsFrom(int slot) const {
    // Ignores the filter. A negative start counts as 0; one past the end finds nothing.
    for (int s = std::max(slot, 0); s < kSaleItems; ++s)
        if (Items[s].ItemNumber[0] != 0) return true;
    return false;
}
