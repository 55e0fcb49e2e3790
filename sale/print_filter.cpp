// The print filters: which lines of a sale go to the printer slot just selected.
#include "print/printcontext.h"
#include "sale/sale.h"

namespace {

// A line with this bit set is left out when ItemFilter is 0; filters 1 and 2 go by the printer
// bits and don't look at it.
constexpr uint8_t kNotPrinted = 0x02;  // of a line's Options2
constexpr uint8_t kOnHold = 0x04;      // of a line's Options
// A quantity left to send counts from this on: float sums leave rests like 1.5e-8 behind.
constexpr double kQuantityRest = 0.001;

// A slot counts as in use once its item number has a first character; empty slots may lie between
// used ones, so the loops below test every slot.
bool IsUsed(const CSaleItem& item) { return item.ItemNumber[0] != 0; }

// PrinterBit is a mask: a line may carry the bits of several printers and matches as soon as one
// is shared.
bool ForThisPrinter(const CSaleItem& item) { return (item.PrinterBits & PrintContext.PrinterBit) != 0; }

bool NeedsPrinting(const CSaleItem& item) {
    if (!IsUsed(item)) return false;
    switch (PrintContext.ItemFilter) {
    case 0: return (item.Options2 & kNotPrinted) == 0;
    case 1: return ForThisPrinter(item);
    case 2: {
        // Quantity 5 with 2 taken and 1 on back order leaves 2, so the line prints; 3 taken and 2
        // on back order leave 0 and it is skipped. Computing in double keeps the subtraction from
        // adding float error of its own.
        const double rest = double{item.Qty} - item.QtyTaken - item.QtyBackordered;
        return rest > kQuantityRest && ForThisPrinter(item);
    }
    default: return false;
    }
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kSaleItems; }

}  // namespace

// Looser than ItemNeedsPrinting: the not-printed mark and the quantity still to send play no part
// here.
bool CSale::IsItemForPrinter(int slot) const {
    if (!ValidSlot(slot) || !IsUsed(Items[slot])) return false;
    return PrintContext.ItemFilter == 0 || ForThisPrinter(Items[slot]);
}

bool CSale::ItemNeedsPrinting(int slot) const { return ValidSlot(slot) && NeedsPrinting(Items[slot]); }

bool CSale::HasItemsToPrint() const {
    for (const auto& item : Items)
        if (NeedsPrinting(item)) return true;
    return false;
}

bool CSale::HasItemsToPrintNotHeld() const {
    for (const auto& item : Items)
        if ((item.Options & kOnHold) == 0 && NeedsPrinting(item)) return true;
    return false;
}

// A negative slot searches from the first line, and one at or past kSaleItems finds nothing.
bool CSale::HasItemsFrom(int slot) const {
    for (int i = slot < 0 ? 0 : slot; i < kSaleItems; ++i)
        if (IsUsed(Items[i])) return true;
    return false;
}

bool CSale::HasSentItems() const {
    for (const auto& item : Items)
        if (item.QtyTaken > 0) return true;
    return false;
}

const char* ReturnReasonText(uint8_t code) {
    switch (code) {
    case 1: return "Doesn't want, restock";
    case 2: return "Wrong product, restock";
    case 4: return "Over ring, restock";
    case 16: return "Doesn't want, don't restock";
    case 32: return "Defective, don't restock";
    default: return "";
    }
}
