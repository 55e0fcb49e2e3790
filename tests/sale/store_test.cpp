// The parts of the sale engine that read the product store: the lookup by code, re-pricing at
// a price level, size changes, savings, the overdue test, pole lines and the totals of
// CSale::CalcTotals with the store's products.
#include "engine_support.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "products/find.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "store_support.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

using FindTest = StoreTest;
using PriceLevelTest = StoreTest;
using SizeTest = StoreTest;
using SavingsTest = StoreTest;
using StoreTotalsTest = StoreTest;

namespace {
// Returns the item number found, or an empty text when there is no match.
std::string Found(const std::string& code) {
    CProduct p;
    // Filled beforehand so that a miss has to clear the record. If the lookup left it alone, the
    // result would be "stale" instead of the empty text the cases expect.
    SetFieldText(p.ItemNumber, "stale");
    FindProductCode(code, p, 1, 0);
    return FieldText(p.ItemNumber);
}
}  // namespace

// The order of adding sets the positions, and several cases depend on it. UPCFIRST stands before
// LATER and carries its code as a UPC, so a single search that stopped at the first match of
// either kind would return the wrong product.
TEST_F(FindTest, ByItemNumberOrUpcIgnoringCase) {
    AddProduct("ABC1");
    AddProduct("U1", [](CProduct& p) { SetFieldText(p.UPC, "0123"); });
    AddProduct("U2", [](CProduct& p) { SetFieldText(p.UPC, "0123"); });
    AddProduct("X9", [](CProduct& p) { SetFieldText(p.UPC, "ABC1"); });  // an item number elsewhere
    // Has both an item number and a UPC, so that both ways of finding a discontinued product are
    // tried.
    AddProduct("OLD", [](CProduct& p) {
        p.Options = kProductDiscontinued;
        SetFieldText(p.UPC, "777");
    });
    AddProduct("UPCFIRST", [](CProduct& p) { SetFieldText(p.UPC, "LATER"); });
    AddProduct("LATER");
    struct Case { const char* code; const char* found; };
    const Case cases[] = {
        {"abc1", "ABC1"},
        {"ABC1", "ABC1"},
        {"0123", "U1"},        // the lower position of two UPC matches
        {"LATER", "LATER"},    // an item number match wins over an earlier UPC match
        {"OLD", ""},           // discontinued products are never found
        {"777", ""},
        {"ABC", ""},           // whole texts only
        {"", ""},
        {"nothing", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.code), c.found) << c.code;
}

// Nine products share the UPC, one more than the lookup holds. The extra match must not push out
// the first: the product at the lowest position is still the answer.
TEST_F(FindTest, OnlyTheFirstEightUpcMatchesAreSeen) {
    for (int n = 0; n < 9; ++n)
        AddProduct("M" + std::to_string(n), [](CProduct& p) { SetFieldText(p.UPC, "SAME"); });
    EXPECT_EQ(Found("same"), "M0");
}

// The index in memory can be older than the file, so a match in the index is not enough: the
// record read from that position must still carry the code. Otherwise "gone" would return
// whichever product now fills the place, and the register would sell the wrong item.
TEST_F(FindTest, AProductAnotherRegisterDeletedIsNotMistakenForTheOneMovedIntoItsPlace) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddProduct("GONE");
    AddProduct("KEEP");
    AddProduct("MOVED");
    // This register's index still shows GONE at position 0 when the other register deletes it.
    ASSERT_EQ(RunInChild([] {
                  CProduct p;
                  // The number is enough to delete by; 1 is GONE, the first product added.
                  p.ProductNumber = 1;
                  return p.Delete() ? 0 : 1;
              }),
              0);
    EXPECT_EQ(Found("gone"), "");
    EXPECT_EQ(Found("moved"), "MOVED");
}

// A line's new price is the product's price at the sale's level plus its modifiers, here 0.50 +
// 1.25 = 1.75. Level 0 gives 10 + 1.75 = 11.75 and level 1 gives 8 + 1.75 = 9.75. Level 2 has no
// price of its own and comes out at the 8 of level 1. Level 6 starts from the cost, 4 + 1.75 =
// 5.75, and at level 7 only the modifiers are charged.
TEST_F(PriceLevelTest, LinesArePricedAfreshAtTheSaleLevel) {
    uint16_t a = AddProduct("A", [](CProduct& p) {
        p.Prices[0] = 10;
        p.Prices[1] = 8;
        p.Prices[2] = 0;
        p.Cost = 4;
    });
    uint16_t asked = AddProduct("ASK", [](CProduct& p) { p.Prices[0] = 3; });
    // A line's modifier slot n refers to list n, and the value in the slot is an entry's id, not
    // its position: id 5 is the only entry of list 0. The first and last of the slots used here
    // are 0 and 15.
    PutListEntry(ModLists[0], 5, 0.50f);
    PutListEntry(ModLists[15], 2, 1.25f);
    SetFieldText(Head.PriceLevelNames[1], "Wholesale");
    SetFieldText(Head.PriceLevelNames[6], "At Cost");

    struct Case { uint8_t level; float price; const char* name; };
    const Case cases[] = {{0, 11.75f, "Retail"}, {1, 9.75f, "Wholesale"}, {2, 9.75f, "Employee"}, {6, 5.75f, "At Cost"}, {7, 1.75f, "Free"}};
    for (const auto& c : cases) {
        auto sale = NewSale();
        sale->PriceLevel = c.level;
        // The old price of 99 must vanish completely; it plays no part in the new one.
        CSaleItem& line = PutLine(*sale, 0, a, 1, 99, 0);
        SetFieldText(line.ItemNumber, "a");
        line.Modifiers[0] = 5;
        line.Modifiers[15] = 2;
        // Its product costs 3 in the store, so keeping the 7 shows that the line was skipped and
        // not just priced the same.
        CSaleItem& fixed = PutLine(*sale, 1, asked, 1, 7, 0);
        SetFieldText(fixed.ItemNumber, "ASK");
        fixed.Options = 0x02;  // its price was asked at the register
        // Product 999 is not in the store, so there is nothing to price from and the line keeps
        // its 6.
        CSaleItem& gone = PutLine(*sale, 2, 999, 1, 6, 0);
        SetFieldText(gone.ItemNumber, "GONE");
        SetFieldText(Head.PriceLevelNames[0], "Retail");
        MessageBoxRecorder boxes;
        ApplyPriceLevel(*sale);
        EXPECT_FLOAT_EQ(sale->Items[0].Price, c.price) << int(c.level);
        EXPECT_FLOAT_EQ(sale->Items[1].Price, 7) << int(c.level);
        EXPECT_FLOAT_EQ(sale->Items[2].Price, 6) << int(c.level);
        // One message for the whole sale, not one for each line. Asserted, because the next line
        // reads the first entry.
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Texts[0], std::string("Warning\n\nPrices have been re-set to ") + c.name);
    }
}

// The change replaces the product, price and item number of the line but keeps its quantity. Lines
// below it in the tree are changed only if their own product has another size, so the lid stays as
// it was, with its 0.10.
TEST_F(SizeTest, EachLineOfTheTreeTakesItsNextSize) {
    uint16_t large = AddProduct("CUP-L", [](CProduct& p) { p.Prices[0] = 3; });
    uint16_t medium = AddProduct("CUP-M", [&](CProduct& p) {
        p.Prices[0] = 2;
        p.BiggerSize = large;
    });
    // The sizes point at each other, and the medium's number is not known until it has been added,
    // so the link back is written afterwards.
    ChangeStored(large, [&](CProduct& p) { p.SmallerSize = medium; });
    uint16_t lid = AddProduct("LID");  // no other size
    auto sale = NewSale();
    PutLine(*sale, 0, medium, 2, 2, 0);
    PutLine(*sale, 1, lid, 2, 0.1f, 0, 0);
    // These 2 units were taken of the medium cup. The change must set QtyTaken back to 0, or a
    // later stock update would believe the large cups had already left stock.
    sale->Items[0].QtyTaken = 2;
    ChangeItemSizeNext(*sale, 0);
    EXPECT_EQ(sale->Items[0].Product, large);
    EXPECT_FLOAT_EQ(sale->Items[0].Price, 3);
    EXPECT_FLOAT_EQ(sale->Items[0].Qty, 2);
    EXPECT_FLOAT_EQ(sale->Items[0].QtyTaken, 0);
    EXPECT_EQ(FieldText(sale->Items[0].ItemNumber), "CUP-L");
    EXPECT_EQ(sale->Items[1].Product, lid);
    EXPECT_FLOAT_EQ(sale->Items[1].Price, 0.1f);
    // There is no wrap-around: at the end of the chain the line stays as it is.
    ChangeItemSizeNext(*sale, 0);  // the largest size has no next one
    EXPECT_EQ(sale->Items[0].Product, large);
    ChangeItemSizePrev(*sale, 0);
    EXPECT_EQ(sale->Items[0].Product, medium);
}

// A top line with option 0x80 is shown with its direct children added: 4.00 + 1.50 + 0.75 = 6.25.
// A child with the option shows 0 and a blank amount, while a child without it shows its own
// price. Slot 2 stays at 0.75 although it has a child of 9.00, since it lacks the option.
TEST_F(SavingsTest, PricesAndAmountsWithChildren) {
    auto sale = NewSale();
    PutLine(*sale, 0, 1, 1, 4.00f, 0).Options4 = 0x80;
    sale->Items[0].Amount = 4;
    PutLine(*sale, 1, 2, 1, 1.50f, 0, 0).Options4 = 0x80;
    sale->Items[1].Amount = 1.5f;
    PutLine(*sale, 2, 3, 1, 0.75f, 0, 0).Amount = 0.75f;
    PutLine(*sale, 3, 4, 1, 9.00f, 0, 2).Amount = 9;  // a grandchild is not summed
    PutLine(*sale, 4, 5, 1, 2.00f, 0).Amount = 2;
    struct Case { int slot; float price; };
    const Case cases[] = {{0, 6.25f}, {1, 0}, {2, 0.75f}, {4, 2.00f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ItemPriceWithChildren(*sale, c.slot), c.price) << c.slot;
    // The locale is global and decides how amounts are written, so it is fixed for the text checks
    // and reset straight after them.
    SetUserLocale("en_US");
    EXPECT_EQ(ItemAmountText(*sale, 0), FormatNumber(6.25f));
    EXPECT_EQ(ItemAmountText(*sale, 1), "");
    EXPECT_EQ(ItemAmountText(*sale, 4), FormatNumber(2.0f));
    SetUserLocale("");

    EXPECT_FLOAT_EQ(ItemNetPrice(*sale, 0), 4);
    // The two line discounts follow one another: 100 x 0.9 x 0.9 = 81, where a single 20 % would
    // give 80.
    sale->Items[0].AutoDiscount = 10;
    sale->Items[0].Discount = 10;
    sale->Items[0].Price = 100;
    EXPECT_FLOAT_EQ(ItemNetPrice(*sale, 0), 81);
    // The two sale percentages are added instead: 10 + 5 = 15 % of 50 is 7.50. One after the other
    // would give 7.25.
    sale->Items[4].Amount = 50;
    sale->AutoDiscountPercent = 10;
    sale->SaleDiscountPercent = 5;
    EXPECT_FLOAT_EQ(ItemSaleDiscount(*sale, 4), 7.5f);
}

// Returns count against the quantity of a product, 3 - 1 = 2, but a return line still counts as
// holding its supplier. The department, category and supplier come from the lines, as none of
// these products is in the store.
TEST_F(SavingsTest, QuantitiesAndWhatTheSaleHolds) {
    auto sale = NewSale();
    PutLine(*sale, 0, 7, 3, 1, 0).Department = 2;
    PutLine(*sale, 1, 8, 1, 1, 0).Category = 5;
    PutLine(*sale, 2, 7, -1, 1, 0).Supplier = 9;
    EXPECT_FLOAT_EQ(QtyOfProduct(*sale, 7), 2);
    EXPECT_FLOAT_EQ(QtyOfProduct(*sale, 8), 1);
    EXPECT_FLOAT_EQ(QtyOfProduct(*sale, 9), 0);
    EXPECT_TRUE(HasItemOfDepartment(*sale, 2));
    EXPECT_FALSE(HasItemOfDepartment(*sale, 3));
    EXPECT_TRUE(HasItemOfCategory(*sale, 5));
    EXPECT_FALSE(HasItemOfCategory(*sale, 6));
    EXPECT_TRUE(HasItemOfSupplier(*sale, 9));
    EXPECT_FALSE(HasItemOfSupplier(*sale, 8));
}

// Savings are the list price times the quantity, plus the modifiers once, less the line's amount:
// 20 x 2 + 1.50 - 30 = 11.50 for the shirts. The result may be negative, as it is for the bike,
// which was sold above its list price.
TEST_F(SavingsTest, SavingsAgainstTheListPrice) {
    uint16_t shirt = AddProduct("SHIRT", [](CProduct& p) { p.Prices[0] = 20; });
    uint16_t bike = AddProduct("BIKE", [](CProduct& p) { p.Prices[0] = 4; });
    PutListEntry(ModLists[2], 3, 1.50f);
    auto sale = NewSale();
    CSaleItem& shirts = PutLine(*sale, 0, shirt, 2, 15, 0);
    shirts.Amount = 30;
    shirts.Modifiers[2] = 3;  // counted once, not per shirt
    CSaleItem& hours = PutLine(*sale, 1, bike, 1, 4, 0);
    hours.Kind = kKindTimedRental;
    hours.Amount = 8;
    // Lengths are in days, so this is an hour and a half. ItemSavings reckons 4 x 1.5 = 6 with it,
    // whereas SavingsTotal charges the two hours begun, 4 x 2 = 8.
    sale->Rental[1].Length.Value = 90.0 / 1440;
    CSaleItem& coupon = PutLine(*sale, 2, shirt, 1, 0, 0);
    coupon.Kind = kKindPercentCoupon;
    CSaleItem& missing = PutLine(*sale, 3, 999, 1, 5, 0);
    missing.Amount = 5;

    EXPECT_FLOAT_EQ(ItemSavings(*sale, 0), 40 + 1.5f - 30);
    EXPECT_FLOAT_EQ(ItemSavings(*sale, 1), 6 - 8);   // fractional hours here
    EXPECT_FLOAT_EQ(ItemSavings(*sale, 2), 0);
    EXPECT_FLOAT_EQ(ItemSavings(*sale, 3), 0);       // not in the index: no savings
    // Slot 4 is empty and must give 0.
    EXPECT_FLOAT_EQ(ItemSavings(*sale, 4), 0);

    // Set by hand because the totals are not run here: SavingsTotal takes the sale's Subtotal as
    // it finds it.
    sale->Subtotal = 30 + 8 + 5;
    // The shirts 41.50, two hours begun of the bike 8, the missing product as sold.
    EXPECT_FLOAT_EQ(SavingsTotal(*sale), 41.5f + 8 + 5 - 43);
    // With taxes included, the list prices hold the tax but the subtotal does not. The tax is
    // taken off as well, or it would pass for a saving: 54.50 - 43 - 2 = 9.50.
    Head.TaxMode = 1;
    sale->Tax1 = 2;
    EXPECT_FLOAT_EQ(SavingsTotal(*sale), 41.5f + 8 + 5 - 43 - 2);
}

// A sale is overdue once its age in days passes the net days of its term. With 30 days, 10 days
// old is not overdue and 31 is. A term id that is not in the file, 9 here, is treated as due at
// once. The current time is passed in, so the result does not depend on the clock.
TEST_F(SavingsTest, OverdueByThePaymentTerm) {
    const CDateTime now = CDateTime::FromParts(2024, 6, 30, 12, 0, 0);
    auto sale = NewSale();
    sale->SaleTime = CDateTime::FromParts(2024, 6, 30, 11, 0, 0);
    EXPECT_TRUE(IsOverdue(*sale, now));  // no terms file: due at once
    // "Terms": count 2, next id 2, COD and NET 30.
    std::vector<uint8_t> terms(4 + 2 * 44, 0);
    terms[0] = 2;
    terms[2] = 2;
    terms[4 + 44] = 1;
    terms[4 + 44 + 4] = 30;
    WriteBytes(Data + "Terms.tlr", terms);
    struct Case { uint8_t terms; int daysAgo; bool overdue; };
    const Case cases[] = {{0, 1, true}, {1, 10, false}, {1, 31, true}, {9, 1, true}};
    for (const auto& c : cases) {
        sale->TermsId = c.terms;
        // Value counts in days, so whole days can be subtracted directly.
        sale->SaleTime = CDateTime{now.Value - c.daysAgo, 0};
        EXPECT_EQ(IsOverdue(*sale, now), c.overdue) << int(c.terms) << " " << c.daysAgo;
    }
    EXPECT_EQ(PaymentTermNetDays(1), 30);
}

// Blanks between the caption and the amount fill the line to 20 characters and put the amount at
// the right edge: "Total" is 5 and "$12.00" is 6, which leaves 9. The parts themselves are never
// cut in these cases: 19 + 9 = 28 characters come out whole.
TEST_F(SavingsTest, PoleLinesAreTwentyCharacters) {
    SetUserLocale("en_US");
    // The term table is shared by the whole program, so it is put back at the end.
    CTermTable saved = TermTable;
    TermTable.SetTerm(21, "Qty");
    std::string line = FormatPoleLine(2, 3.50f);
    EXPECT_EQ(line.size(), 20u) << line;
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the line.
    EXPECT_EQ(line.rfind("Qty " + FormatQty(2), 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 5), "$3.50") << line;
    std::string text = FormatPoleTextLine("Total", 12.00f);
    EXPECT_EQ(text, "Total" + std::string(9, ' ') + "$12.00");
    std::string full = FormatPoleTextLine("A very long caption", 1234.5f);
    EXPECT_EQ(full, "A very long caption$1,234.50");  // no blanks when the parts fill the line
    TermTable = saved;
    SetUserLocale("");
}

TEST_F(StoreTotalsTest, TheStoresProductsAndSettings) {
    SetUserLocale("en_US");
    uint16_t tiered = AddProduct("T", [](CProduct& p) {
        p.Prices[0] = 10;
        p.QtyTiers[0] = 3;
        p.DiscountPercents[0] = 5;
        p.QtyTiers[1] = 10;
        p.DiscountPercents[1] = 8;
    });
    Head.TaxMode = 0;
    Head.TaxRate1 = 8.25f;
    Head.CashRounding = 0.05f;
    CSale& sale = *NewSale().release();
    // Takes ownership of the sale released above, so it is deleted at the end of the test even if
    // a check fails.
    std::unique_ptr<CSale> owner(&sale);
    // Brings the rates of Head into the sale, so it must come after they are set.
    sale.SetTaxRates();
    PutLine(sale, 0, tiered, 5, 10, 1);
    PutLine(sale, 1, tiered, 7, 10, 1);
    sale.CalcTotals();
    EXPECT_FLOAT_EQ(sale.Items[0].AutoDiscount, 8);
    EXPECT_FLOAT_EQ(sale.Items[0].Amount, 46);
    EXPECT_FLOAT_EQ(sale.Items[1].Amount, 64.4f);
    EXPECT_NEAR(sale.Subtotal, 110.40, 0.0005);
    EXPECT_NEAR(sale.Tax1, 9.11, 0.0005);  // 910.8 + 0.5
    EXPECT_NEAR(sale.Total, 119.51, 0.0005);
    // The rounding to 0.05 was set from the start but applies only to cash: 119.51 becomes 119.50
    // on this pass.
    sale.PayType = kPayCash;
    sale.CalcTotals();
    EXPECT_NEAR(sale.Total, 119.50, 0.0005);

    // Another register changes the tiers: the next pass reads the product again.
    ChangeStored(tiered, [](CProduct& p) { p.DiscountPercents[1] = 10; });
    sale.CalcTotals();
    EXPECT_FLOAT_EQ(sale.Items[0].AutoDiscount, 10);

    // The club list gives its category's percent to a sale with the club flag.
    PutListEntry(ClubList, 4, 2.5f);
    // The entry is found by its id, 4, which must equal the line's category. Its percent is added
    // to that of the tier, 10 + 2.5 = 12.5, while the other line, outside the category, stays at
    // 10.
    sale.Items[0].Category = 4;
    sale.Flags = kSaleClubDiscount;
    sale.CalcTotals();
    EXPECT_FLOAT_EQ(sale.Items[0].AutoDiscount, 12.5f);
    EXPECT_FLOAT_EQ(sale.Items[1].AutoDiscount, 10);
    SetUserLocale("");
}
