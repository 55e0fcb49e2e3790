/*
 * Runs a table of sale lines through the print filter and compares the answer for the single line
 * with the answer for the whole sale. Both read the global PrintContext, where the test sets the
 * printer bit once and the filter for each row, and which it puts back to zero at the end. A
 * second test looks up return reason texts, where a code without a text gives an empty string.
 */
#include <cstring>
#include <memory>

#include "print/printcontext.h"
#include "sale/sale.h"
#include "support/test_support.h"

namespace {

struct FilterCase {
    const char* Name;
    uint8_t Filter;
    uint8_t PrinterBits;
    float Qty, Taken, Backordered;
    uint8_t Options2;
    bool Needs;
};
// With filter 2 the rest decides: 3 - 2 - 1 = 0 needs no printing, 3 - 0 - 0 = 3 does. Rounding
// can leave a tiny rest of 0.3 - 0.1 - 0.2, which counts as nothing, while 0.3 - 0.1 - 0.19 leaves
// about 0.01 and prints.
const FilterCase kCases[] = {
    {"whole sale", 0, 0, 1, 0, 0, 0, true},
    {"whole sale, marked not to print", 0, 0, 1, 0, 0, 0x02, false},
    {"own lines", 1, 0x04, 1, 1, 0, 0, true},
    {"another printer's line", 1, 0x01, 1, 0, 0, 0, false},
    {"2 sent, 1 back-ordered of 3", 2, 0x04, 3, 2, 1, 0, false},
    {"none sent of 3", 2, 0x04, 3, 0, 0, 0, true},
    {"a float rest is nothing left", 2, 0x04, 0.3f, 0.1f, 0.2f, 0, false},
    {"a rest above a thousandth", 2, 0x04, 0.3f, 0.1f, 0.19f, 0, true},
};

TEST(PrintFilter, LinesForTheSelectedSlot) {
    auto sale = std::make_unique<CSale>();
    PrintContext.PrinterBit = 0x04;  // slot 2
    for (const auto& c : kCases) {
        CSaleItem& item = sale->Items[0];
        // Clear also drops the hold bit that the previous row left in Options.
        item.Clear();
        std::strcpy(item.ItemNumber, "A1");
        item.PrinterBits = c.PrinterBits;
        item.Qty = c.Qty;
        item.QtyTaken = c.Taken;
        item.QtyBackordered = c.Backordered;
        item.Options2 = c.Options2;
        PrintContext.ItemFilter = c.Filter;
        EXPECT_EQ(sale->ItemNeedsPrinting(0), c.Needs) << c.Name;
        EXPECT_EQ(sale->HasItemsToPrint(), c.Needs) << c.Name;
        item.Options = 0x04;  // on hold
        EXPECT_FALSE(sale->HasItemsToPrintNotHeld()) << c.Name;
    }
    EXPECT_FALSE(sale->ItemNeedsPrinting(1));  // an empty slot never prints
    EXPECT_TRUE(sale->HasItemsFrom(0));
    EXPECT_FALSE(sale->HasItemsFrom(1));
    EXPECT_TRUE(sale->HasSentItems());
    PrintContext.PrinterBit = 0;
    PrintContext.ItemFilter = 0;
}

TEST(PrintFilter, ReturnReasonTexts) {
    EXPECT_STREQ(ReturnReasonText(4), "Over ring, restock");
    EXPECT_STREQ(ReturnReasonText(32), "Defective, don't restock");
    EXPECT_STREQ(ReturnReasonText(3), "");
}

}  // namespace
