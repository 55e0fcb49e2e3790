// Line trees: setters on a tree, deleting, gaps, sorting, duplicating, moving and copying.
#include <cstring>
#include <vector>

#include "engine_support.h"
#include "sale/lines.h"
#include "sale/totals.h"
#include "store/head.h"
#include "store/products.h"
#include "support/test_support.h"

namespace {

// Slots 0-19 used; every line's description tells its original slot.
std::unique_ptr<CSale> TwentyLines() {
    auto sale = NewSale();
    // Products run from 1 to 20 because a Product of 0 is how the tests recognise an emptied slot.
    for (int s = 0; s < 20; ++s) PutLine(*sale, s, static_cast<uint16_t>(s + 1), 1, 1, 0);
    return sale;
}

std::string Desc(const CSale& sale, int slot) { return FieldText(sale.Items[slot].Description); }

// Top line at 0 with two modifiers (1, 2) and a modifier of the first modifier (3), then a
// separate line at 4.
std::unique_ptr<CSale> ATree() {
    // The tree of slot 1 is slots 1 and 3, with its sibling 2 in between, so code that takes a
    // tree for one unbroken run of slots fails here.
    auto sale = NewSale();
    PutLine(*sale, 0, 10, 1, 5, 0);
    PutLine(*sale, 1, 11, 1, 1, 0, 0);
    PutLine(*sale, 2, 12, 1, 1, 0, 0);
    PutLine(*sale, 3, 13, 1, 1, 0, 1);
    PutLine(*sale, 4, 14, 1, 1, 0);
    return sale;
}

}  // namespace

// Each case starts from a fresh tree, applies the setters to one slot and then looks at all five
// slots, so a change that leaks to a parent, a sibling or the separate line shows up as well as a
// missed child.
TEST(SaleLines, SettersChangeTheWholeTree) {
    struct Case { int slot; std::vector<int> changed; bool hasChildren; };
    const Case cases[] = {
        {0, {0, 1, 2, 3}, true},
        {1, {1, 3}, true},
        {3, {3}, false},
        {4, {4}, false},
    };
    for (const auto& c : cases) {
        auto sale = ATree();
        SetItemDiscount(*sale, c.slot, 10);
        SetItemQty(*sale, c.slot, 3);
        // The same half is added to each line of the tree, after the quantity was set to 3: 3 +
        // 0.5 = 3.5. Lines outside the tree stay at 1.
        AddItemQty(*sale, c.slot, 0.5f);
        for (int s = 0; s < 5; ++s) {
            bool changed = std::find(c.changed.begin(), c.changed.end(), s) != c.changed.end();
            EXPECT_FLOAT_EQ(sale->Items[s].Discount, changed ? 10 : 0) << c.slot << " " << s;
            EXPECT_FLOAT_EQ(sale->Items[s].Qty, changed ? 3.5f : 1) << c.slot << " " << s;
        }
        CItemMarks marks{};
        // The result tells only whether the line has children, while the size counts the line
        // itself, so a line alone gives false and 1.
        EXPECT_EQ(MarkItemTree(*sale, c.slot, marks), c.hasChildren) << c.slot;
        EXPECT_EQ(ItemTreeSize(*sale, c.slot), static_cast<int>(c.changed.size())) << c.slot;
    }
}

TEST(SaleLines, ATreeEndingInTheLastSlot) {
    auto sale = NewSale();
    // Fills slots 0 to 147, which leaves exactly 148 and 149 for a parent and its child at the
    // very end of the arrays.
    for (int s = 0; s < kSaleItems - 2; ++s) PutLine(*sale, s, 1, 1, 1, 0);
    PutLine(*sale, 148, 2, 1, 1, 0);
    PutLine(*sale, 149, 3, 1, 1, 0, 148);
    SetItemDiscount(*sale, 148, 25);
    EXPECT_FLOAT_EQ(sale->Items[149].Discount, 25);
    DeleteItem(*sale, 148);
    EXPECT_EQ(UsedLines(*sale), 148);
    EXPECT_EQ(sale->Items[148].Product, 0);
    EXPECT_EQ(sale->Items[149].Product, 0);
    // An emptied slot must go back to kTopLine, not 0: as a parent, 0 means the line in slot 0.
    EXPECT_EQ(sale->Items[149].Parent, kTopLine);
}

TEST(SaleLines, DeletingClosesTheGapAndFixesParents) {
    auto sale = TwentyLines();
    sale->Items[5].Parent = 4;
    sale->Items[6].Parent = 4;
    SetFieldText(sale->Desc2[5], "second five");
    SetFieldText(sale->Serial[6], "SN6");
    // Slot 3 has no children, so one line goes and the rest move up by one. Parent links are slot
    // numbers and must move too: the children at 5 and 6 land at 4 and 5, and their parent 4
    // becomes 3. Desc2 and Serial are separate arrays indexed by slot, so they have to shift in
    // step with Items.
    DeleteItem(*sale, 3);
    EXPECT_EQ(Desc(*sale, 3), "Line 4");
    EXPECT_EQ(Desc(*sale, 4), "Line 5");
    EXPECT_EQ(Desc(*sale, 5), "Line 6");
    EXPECT_EQ(sale->Items[4].Parent, 3);
    EXPECT_EQ(sale->Items[5].Parent, 3);
    EXPECT_EQ(FieldText(sale->Desc2[4]), "second five");
    EXPECT_EQ(FieldText(sale->Serial[5]), "SN6");
    EXPECT_EQ(UsedLines(*sale), 19);

    // Deleting a line with children takes them along.
    DeleteItem(*sale, 3);
    EXPECT_EQ(UsedLines(*sale), 16);
    EXPECT_EQ(Desc(*sale, 3), "Line 7");
}

TEST(SaleLines, OpeningAndClosingAGap) {
    auto sale = TwentyLines();
    sale->Items[12].Parent = 11;
    // This parent lies before the gap while its child lies behind it, the case where a blanket
    // shift of all parents would go wrong.
    sale->Items[15].Parent = 3;
    // The ten lines in slots 10 to 19 are parked at the end of the sale, in 140 to 149, a shift of
    // 130. Slots 10 to 139 are then free for new lines.
    ASSERT_TRUE(OpenItemGap(*sale, 10));
    for (int s = 10; s < 140; ++s) EXPECT_EQ(sale->Items[s].Product, 0) << s;
    for (int s = 140; s < 150; ++s) EXPECT_EQ(Desc(*sale, s), "Line " + std::to_string(s - 130)) << s;
    EXPECT_EQ(sale->Items[142].Parent, 141);  // 11 + 130
    EXPECT_EQ(sale->Items[145].Parent, 3);    // below the gap: unchanged

    for (int s = 10; s < 13; ++s) PutLine(*sale, s, static_cast<uint16_t>(100 + s), 1, 1, 0);
    // The parked block comes back right behind the three new lines, from 140 to 13, a shift of
    // 127. The line that began in slot 12 went to 142 and now stands in 15.
    ASSERT_TRUE(CloseItemGap(*sale));
    EXPECT_EQ(sale->Items[12].Product, 112);
    for (int s = 13; s < 23; ++s) EXPECT_EQ(Desc(*sale, s), "Line " + std::to_string(s - 3)) << s;
    EXPECT_EQ(sale->Items[15].Parent, 14);    // 141 - 127
    EXPECT_EQ(sale->Items[18].Parent, 3);
    EXPECT_EQ(UsedLines(*sale), 23);
    EXPECT_EQ(sale->Items[23].Product, 0);
}

TEST(SaleLines, AGapNeedsRoom) {
    auto full = NewSale();
    for (int s = 0; s < kSaleItems; ++s) PutLine(*full, s, static_cast<uint16_t>(s + 1), 1, 1, 0);
    EXPECT_FALSE(OpenItemGap(*full, 10));
    // A full sale has no gap to close, and that too is reported as false with the lines left
    // alone.
    EXPECT_FALSE(CloseItemGap(*full));
    for (int s = 0; s < kSaleItems; ++s) EXPECT_EQ(full->Items[s].Product, s + 1);

    // Lines already parked at the end are never overwritten by a second gap.
    auto sale = TwentyLines();
    ASSERT_TRUE(OpenItemGap(*sale, 10));
    PutLine(*sale, 10, 77, 1, 1, 0);
    // Opening at 5 would have to park slots 5 to 10 at the end, where the lines of the first gap
    // already stand. The refusal leaves the count at 10 + 1 + 10 = 21.
    EXPECT_FALSE(OpenItemGap(*sale, 5));
    EXPECT_EQ(UsedLines(*sale), 21);
    EXPECT_TRUE(OpenItemGap(*sale, 30));  // nothing there to move
    EXPECT_EQ(UsedLines(*sale), 21);
}

TEST(SaleLines, TextLinesKeepTheirSlots) {
    auto sale = TwentyLines();
    SetFieldText(sale->Items[20].Description, "Happy birthday");  // a text line, no product
    // The copy goes to 21 and not 20: a slot with a description is in use even though its Product
    // is 0.
    EXPECT_EQ(DuplicateItem(*sale, 0), 21);
    ASSERT_TRUE(OpenItemGap(*sale, 10));
    // Twelve lines, slots 10 to 21, are parked in 138 to 149, so the text line moves from 20 to
    // 148 and the copy of slot 0 from 21 to 149.
    EXPECT_EQ(FieldText(sale->Items[148].Description), "Happy birthday");
    EXPECT_EQ(sale->Items[149].Product, 1);
    auto target = NewSale();
    SetFieldText(target->Items[0].Description, "Note");
    // The text in the target's slot is enough to refuse the copy, so a note is not overwritten by
    // a product.
    EXPECT_FALSE(CopyItemTo(*sale, 0, *target, 0));
    EXPECT_EQ(FieldText(target->Items[0].Description), "Note");
}

TEST(SaleLines, SortingKeepsChildrenBehindTheirLine) {
    auto sale = NewSale();
    struct Top { uint8_t dept, cat; uint16_t product; };
    // The order is by department, then category, then product: 9 comes first for its department 1
    // in spite of category 9, and 3 comes before 5 where the first two keys are equal.
    const Top tops[] = {{2, 1, 5}, {1, 9, 9}, {2, 1, 3}};
    int slot = 0;
    for (const auto& t : tops) {
        int top = slot;
        CSaleItem& item = PutLine(*sale, slot++, t.product, 1, 1, 0);
        item.Department = t.dept;
        item.Category = t.cat;
        // The children get no department or category of their own and products of 50, 90 and 30,
        // so they end up behind their lines only if sorting moves them with the parent rather than
        // by their own keys.
        PutLine(*sale, slot++, static_cast<uint16_t>(t.product * 10), 1, 1, 0, static_cast<uint8_t>(top));
    }
    SortItems(*sale);
    const uint16_t order[] = {9, 90, 3, 30, 5, 50};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(sale->Items[s].Product, order[s]) << s;
    // Each parent link must name the line's new slot: the pairs now start at 0, 2 and 4.
    EXPECT_EQ(sale->Items[1].Parent, 0);
    EXPECT_EQ(sale->Items[3].Parent, 2);
    EXPECT_EQ(sale->Items[5].Parent, 4);
    EXPECT_EQ(UsedLines(*sale), 6);

    // Equal keys keep their order; a sorted sale stays as it is.
    auto same = NewSale();
    for (int s = 0; s < 4; ++s) PutLine(*same, s, 7, 1, 1, 0);
    SortItems(*same);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Desc(*same, s), "Line " + std::to_string(s));

    // A full sale in reverse order.
    auto reverse = NewSale();
    // Products run from 150 down to 1, so no line but those of the middle can stay near its place,
    // and no slot is free to help with the swaps.
    for (int s = 0; s < kSaleItems; ++s) PutLine(*reverse, s, static_cast<uint16_t>(kSaleItems - s), 1, 1, 0);
    SortItems(*reverse);
    for (int s = 0; s < kSaleItems; ++s) EXPECT_EQ(reverse->Items[s].Product, s + 1) << s;
}

namespace {

// A four-level tree at slot 1: 1 <- 2 <- 3 <- 4, and 5 another child of 1.
std::unique_ptr<CSale> DeepTree() {
    auto sale = NewSale();
    PutLine(*sale, 0, 1, 1, 1, 0);
    PutLine(*sale, 1, 2, 1, 1, 0);
    PutLine(*sale, 2, 3, 1, 1, 0, 1);
    PutLine(*sale, 3, 4, 1, 1, 0, 2);
    PutLine(*sale, 4, 5, 1, 1, 0, 3);
    PutLine(*sale, 5, 6, 1, 1, 0, 1);
    // Distinct record numbers and texts let the tests tell which line a copy came from, and the
    // taken quantity and the 0x08 bit are there to show what a copy must drop.
    for (int s = 0; s < 6; ++s) {
        sale->Items[s].SoldRecord = 100 + s;
        sale->Items[s].Desc2Record = 200 + s;
        sale->Items[s].QtyTaken = 1;
        sale->Items[s].Options2 = 0x08;
        SetFieldText(sale->Desc2[s], "text " + std::to_string(s));
    }
    return sale;
}

}  // namespace

TEST(SaleLines, DuplicatingCopiesTheWholeTree) {
    auto sale = DeepTree();
    int top = DuplicateItem(*sale, 1);
    ASSERT_EQ(top, 6);
    const uint16_t products[] = {2, 3, 4, 5, 6};
    // Links inside the tree are mapped from old slot to new, 1 to 6, 2 to 7 and so on, so no copy
    // points back into the original tree.
    const uint8_t parents[] = {kTopLine, 6, 7, 8, 6};
    for (int i = 0; i < 5; ++i) {
        const CSaleItem& copy = sale->Items[6 + i];
        EXPECT_EQ(copy.Product, products[i]) << i;
        EXPECT_EQ(copy.Parent, parents[i]) << i;
        // A copy that kept the record number would share the stored line of its original.
        EXPECT_EQ(copy.SoldRecord, -1) << i;
        EXPECT_EQ(copy.Desc2Record, -1) << i;  // its text goes to a record of its own
        EXPECT_FLOAT_EQ(copy.QtyTaken, 0) << i;
        EXPECT_EQ(copy.Options2 & 0x08, 0) << i;
    }
    EXPECT_EQ(FieldText(sale->Desc2[8]), "text 3");
    EXPECT_EQ(sale->Items[1].SoldRecord, 101);  // the original is untouched
    EXPECT_EQ(ItemTreeSize(*sale, 6), ItemTreeSize(*sale, 1));

    auto full = NewSale();
    for (int s = 0; s < kSaleItems; ++s) PutLine(*full, s, 1, 1, 1, 0);
    // The slot count stands for failure. It is one past the last valid slot, so a caller must
    // compare before using it as an index.
    EXPECT_EQ(DuplicateItem(*full, 3), kSaleItems);
    auto nearlyFull = DeepTree();
    for (int s = 6; s < kSaleItems - 2; ++s) PutLine(*nearlyFull, s, 1, 1, 1, 0);
    EXPECT_EQ(DuplicateItem(*nearlyFull, 1), kSaleItems);  // five lines do not fit in two slots
    // The tree is copied whole or not at all: the two free slots stay empty.
    EXPECT_EQ(UsedLines(*nearlyFull), kSaleItems - 2);
}

TEST(SaleLines, MovingAndCopyingBetweenSales) {
    auto source = DeepTree();
    auto target = NewSale();
    PutLine(*target, 0, 50, 1, 1, 0);
    // The tree goes to the same slots in the target, 1 to 5, so its parent numbers happen to stay
    // as they were. The move below, to slot 0, is the one that shifts them.
    ASSERT_TRUE(CopyItemTo(*source, 1, *target, 1));
    EXPECT_EQ(UsedLines(*source), 6);
    EXPECT_EQ(UsedLines(*target), 6);
    EXPECT_EQ(target->Items[4].Product, 5);
    EXPECT_EQ(target->Items[4].Parent, 3);
    EXPECT_EQ(target->Items[5].Parent, 1);
    EXPECT_EQ(target->Items[4].SoldRecord, -1);
    EXPECT_EQ(FieldText(target->Desc2[4]), "text 4");

    auto moved = NewSale();
    ASSERT_TRUE(MoveItemTo(*source, 1, *moved, 0));
    EXPECT_EQ(UsedLines(*source), 1);
    EXPECT_EQ(UsedLines(*moved), 5);
    EXPECT_EQ(moved->Items[0].Product, 2);
    EXPECT_EQ(moved->Items[3].Product, 5);
    // The line came from slot 4 with parent 3; both are one lower in the new sale.
    EXPECT_EQ(moved->Items[3].Parent, 2);
    EXPECT_EQ(moved->Items[3].SoldRecord, 104);  // a move keeps the stored line

    // Target slots in use: nothing happens.
    auto again = DeepTree();
    EXPECT_FALSE(MoveItemTo(*again, 1, *target, 0));
    // Slots 148 and 149 are free in the target, but five lines starting at 148 would run past the
    // end.
    EXPECT_FALSE(CopyItemTo(*again, 1, *target, kSaleItems - 2));
    EXPECT_EQ(UsedLines(*again), 6);
    EXPECT_EQ(UsedLines(*target), 6);
}

TEST(SaleLines, CopyingOneSlot) {
    auto sale = DeepTree();
    sale->Rental[2].From = CDateTime::FromParts(2024, 1, 2);
    // Copies one slot with its second description and rental times. The child in slot 3 does not
    // come along, so slot 11 stays empty.
    CopyItem(*sale, 2, 10);
    EXPECT_EQ(sale->Items[10].Product, 3);
    EXPECT_EQ(FieldText(sale->Desc2[10]), "text 2");
    EXPECT_DOUBLE_EQ(sale->Rental[10].From.Value, sale->Rental[2].From.Value);
    // A slot outside the sale, as target or as source, must be ignored rather than index past the
    // arrays.
    CopyItem(*sale, 2, kSaleItems);
    CopyItem(*sale, -1, 11);
    EXPECT_EQ(sale->Items[11].Product, 0);
}

TEST(SaleLines, InsertingACopyBehindALine) {
    auto sale = ATree();
    sale->Items[4].Parent = 3;
    // Only the line itself is copied, into slot 2 under the same parent, and its child is not. The
    // rest moves down by one: parent 1 lies before the new slot and stays, while parent 3 becomes
    // 4.
    ASSERT_TRUE(InsertItemCopy(*sale, 1));
    EXPECT_EQ(sale->Items[2].Product, 11);
    EXPECT_EQ(sale->Items[2].Parent, 0);
    EXPECT_EQ(sale->Items[3].Product, 12);
    EXPECT_EQ(sale->Items[4].Product, 13);
    EXPECT_EQ(sale->Items[4].Parent, 1);
    EXPECT_EQ(sale->Items[5].Parent, 4);
}

TEST(SaleLines, TakingAProductsFields) {
    CProduct product;
    product.SellMode = 3;
    product.Printers = 0x05;
    product.TaxID = 4;
    product.Vendors[0] = 9;
    product.Department = 2;
    product.Category = 3;
    product.SubCategory = 4;
    product.Options = 0x40;
    product.Options2 = 0x01;
    product.Options3 = 0x08;
    product.Options4 = 0x10;
    product.Location = 6;
    product.ConsignmentPercent = 30;
    product.Points = 2;
    product.Options5 = 0x04;
    // The last choice, and the highest and lowest bit below, show that the whole width is copied.
    product.ModChoices[15] = 7;
    product.ModAskBits = 0x8001;
    product.ProductNumber = 321;
    product.Prices[0] = 9.5f;
    product.Cost = 4.25f;
    product.Weight = 1.5f;
    SetFieldText(product.ItemNumber, "SIZE-L");
    SetFieldText(product.Description, "Large");
    SetFieldText(product.LongDescription, "Large, in blue");

    auto sale = ATree();
    // The reference stays on slot 1, so the checks below see what the call changed. The line is a
    // modifier of slot 0 and must remain one.
    CSaleItem& line = sale->Items[1];
    // These values differ from both the product's and zero, so a field that is kept can be told
    // from one that is copied or reset.
    line.Qty = 2;
    line.Discount = 5;
    line.AutoDiscount = 3;
    line.Amount = 17;
    line.Options4 = 0x80;
    line.Seat = 4;
    line.MinuteAdded = 9;
    line.SoldRecord = 44;
    line.ReturnCount = 1;
    line.ReturnReason = 2;
    line.GiftCard = 8;
    line.QtyTaken = 2;
    line.QtyBackordered = 1;
    SetItemProduct(*sale, product, 1);
    EXPECT_EQ(line.Kind, 3);
    EXPECT_EQ(line.PrinterBits, 0x05);
    EXPECT_EQ(line.TaxCode, 4);
    EXPECT_EQ(line.Supplier, 9);
    EXPECT_EQ(line.Department, 2);
    EXPECT_EQ(line.Category, 3);
    EXPECT_EQ(line.SubCategory, 4);
    EXPECT_EQ(line.Options, 0x40);
    EXPECT_EQ(line.Options2, 0x01);
    EXPECT_EQ(line.Options3, 0x08);
    EXPECT_EQ(line.Location, 6);
    EXPECT_EQ(line.ConsignPercent, 30);
    EXPECT_EQ(line.Points, 2);
    EXPECT_EQ(line.Flags, 0x04);
    EXPECT_EQ(line.Modifiers[15], 7);
    EXPECT_EQ(line.ModifierAskBits, 0x8001);
    EXPECT_EQ(line.Product, 321);
    EXPECT_FLOAT_EQ(line.Price, 9.5f);
    EXPECT_FLOAT_EQ(line.Cost, 4.25f);
    EXPECT_FLOAT_EQ(line.Weight, 1.5f);
    EXPECT_EQ(FieldText(line.ItemNumber), "SIZE-L");
    EXPECT_EQ(FieldText(line.Description), "Large");
    EXPECT_EQ(FieldText(sale->Desc2[1]), "Large, in blue");
    EXPECT_EQ(line.ReturnCount, 0);
    EXPECT_EQ(line.ReturnReason, 0);
    EXPECT_EQ(line.GiftCard, 0);
    EXPECT_FLOAT_EQ(line.QtyTaken, 0);
    EXPECT_FLOAT_EQ(line.QtyBackordered, 0);
    // What the line keeps.
    EXPECT_FLOAT_EQ(line.Qty, 2);
    EXPECT_FLOAT_EQ(line.Discount, 5);
    EXPECT_FLOAT_EQ(line.AutoDiscount, 3);
    EXPECT_FLOAT_EQ(line.Amount, 17);
    // Options4 is the exception among the option fields: the line's 0x80 stays and the product's
    // 0x10 is not taken.
    EXPECT_EQ(line.Options4, 0x80);
    EXPECT_EQ(line.Parent, 0);
    EXPECT_EQ(line.Seat, 4);
    EXPECT_EQ(line.MinuteAdded, 9);
    EXPECT_EQ(line.SoldRecord, 44);
}

TEST(SaleLines, FoodStampTotal) {
    // Head is shared by the tests, so it is reset here and again at the end to keep its tax
    // settings from leaking.
    Head = CHead();
    Head.TaxMode = 0;
    auto sale = NewSale();
    sale->TaxRate1 = 10;
    PutLine(*sale, 0, 1, 1, 0, 1).Amount = 20;
    sale->Items[0].Options4 = 0x40;
    PutLine(*sale, 1, 2, 1, 0, 0).Amount = 5;
    sale->Items[1].Options4 = 0x40;
    PutLine(*sale, 2, 3, 1, 0, 1).Amount = 100;  // not eligible
    // The 0x40 bit marks the eligible lines: 20 plus 10% tax is 22, and the untaxed 5 makes 27.
    EXPECT_FLOAT_EQ(FoodStampTotal(*sale), 27);
    sale->Open = 0;
    // A sale that is no longer open has no such total, whatever its lines hold.
    EXPECT_FLOAT_EQ(FoodStampTotal(*sale), 0);
    Head = CHead();
}
