// Ringing up a product: stacking, trade-ins and returns, the stock hold, built parts, included
// products, insurance and the up-sell, and a sale rung up again from another.
#include <gtest/gtest.h>

#include "input/number_pad.h"
#include "platform/text.h"
#include "resources/number_pad.h"
#include "resources/price_select.h"
#include "ringup_support.h"
#include "sale/price_select.h"
#include "sale/prices.h"

namespace {

using AddProductTest = RingUpTest;

// Queues one answer to the number pad. The amount is copied into the handler because the pad opens
// later, inside Add. Calls made in a row are used up in that order.
void Type(CUiDriver& driver, const std::string& amount) {
    driver.OnDialog(IDD_NUMBERPAD, [amount](CWindowProbe& d) {
        d.SetText(IDC_NP_EDIT, amount);
        d.Click(IDOK);
    });
}

// The code is typed in lower case and still finds A100. Both adds answer slot 0, since the second
// unit joins the first line.
TEST_F(AddProductTest, AStackingProductGrowsOneLineAndShowsItOnThePole) {
    CFakePort& pole = MapPole();
    EXPECT_EQ(Add("a100"), 0);
    // The text of the first add is read and dropped, so the comparison below covers the second add
    // alone: 2 x 4.99 = 9.98.
    pole.Received();
    EXPECT_EQ(Add("a100"), 0);
    EXPECT_FLOAT_EQ(Line(0).Qty, 2);
    EXPECT_EQ(UsedLines(), 1);
    EXPECT_EQ(pole.Received(), "!#1Coffee\r!#2Antal 2.00     $9.98\r");

    // With one item per line set in the store's head, the same product opens slot 1 instead of
    // raising slot 0 to 3.
    Head.OneItemPerLine = 1;
    EXPECT_EQ(Add("A100"), 1);
    EXPECT_EQ(UsedLines(), 2);
    EXPECT_FLOAT_EQ(Line(1).Qty, 1);
}

// Both modes give a quantity of -1 and a prefixed description. They differ in price and tax: the
// trade-in asks for its price and has tax code 0, while the return opens no price window and keeps
// the product's tax code 1.
TEST_F(AddProductTest, TradeInsAskThePriceAndReturnsKeepTheirTax) {
    CUiDriver driver;
    // The button at offset 1 picks the second price, 4.50, which becomes the price of the trade-in
    // line.
    driver.OnDialog(IDD_PRICE_SELECT, [](CWindowProbe& d) { d.Click(IDC_PS_PRICE0 + 1); });
    ASSERT_EQ(Add("A100", kAddTradeIn), 0);
    EXPECT_EQ(FieldText(Line(0).Description), "Trade-in: Coffee");
    EXPECT_FLOAT_EQ(Line(0).Qty, -1);
    EXPECT_FLOAT_EQ(Line(0).Price, 4.50f);
    EXPECT_EQ(Line(0).TaxCode, 0);
    EXPECT_EQ(Line(0).Options2, kOption2TradeInOrReturn);

    ASSERT_EQ(Add("A100", kAddReturn), 1);  // never stacked onto the trade-in
    EXPECT_EQ(FieldText(Line(1).Description), "Return: Coffee");
    EXPECT_FLOAT_EQ(Line(1).Qty, -1);
    EXPECT_EQ(Line(1).TaxCode, 1);
    EXPECT_EQ(driver.DialogsShown().size(), 1u);  // Select Price for the trade-in only
}

// The amount paid is divided by the price: 10.00 / 2.50 = 4 units. Cancelling the pad answers -1
// and must leave slot 1 untouched, not half filled.
TEST_F(AddProductTest, TheTotalPaidGivesTheQuantityAndCancelAddsNothing) {
    ChangeStored(Coffee, [](CProduct& p) {
        p.Prices[0] = 2.50f;
        p.Options4 = kOption4TotalPrompt;
    });
    CUiDriver driver;
    driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter total paid amount for Coffee");
        d.SetText(IDC_NP_EDIT, "10.00");
        d.Click(IDOK);
    });
    ASSERT_EQ(Add("A100"), 0);
    EXPECT_FLOAT_EQ(Line(0).Qty, 4);

    driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(Add("A100"), -1);
    EXPECT_EQ(UsedLines(), 1);
    EXPECT_EQ(Line(1).Product, 0);
}

// A sale is refused when the units already in it plus those added exceed the stock of 2: 2 + 1 = 3
// is refused, 1 + 1 = 2 is taken. Returns skip this check.
TEST_F(AddProductTest, AHeldProductIsSoldOnlyWithinItsStockAndCanAlwaysComeBack) {
    ChangeStored(Coffee, [](CProduct& p) {
        p.Options2 = kOption2StockHold;
        p.Stock = 2;
    });
    struct Case { float InSale; uint8_t Mode; float Qty; bool Taken; };
    const Case kCases[] = {
        {2, kAddSale, 1, false},
        {1, kAddSale, 1, true},
        {0, kAddSale, 5, false},   // the units added count, not one
        {0, kAddSale, 2, true},
        {2, kAddReturn, 1, true},  // returns put units back
    };
    for (const auto& c : kCases) {
        // Each case starts from an empty sale and fills it to InSale first, because the hold
        // counts units in the sale as well as those being added.
        Sale = std::make_unique<CSale>();
        if (c.InSale > 0) {
            ASSERT_EQ(Add("A100", kAddSale, c.InSale), 0);
        }
        CUiDriver driver;
        // The box is expected only for a refused case; the count of box texts below also catches a
        // warning that appears when the product is taken.
        if (!c.Taken) driver.ExpectMessageBox("Out of Stock\n\nThis product can not be sold\nCoffee", IDOK);
        const int16_t slot = Add("A100", c.Mode, c.Qty);
        EXPECT_EQ(slot >= 0, c.Taken) << c.InSale << " in the sale, " << c.Qty << " added";
        EXPECT_EQ(driver.MessageBoxTexts().size(), c.Taken ? 0u : 1u);
    }
}

// A part's line quantity is the part quantity times the parent's: 2 coffees with 2 cups and 3 lids
// each give 4 cups and 6 lids. Both lines hang under slot 0.
TEST_F(AddProductTest, BuiltPartsBecomeChildLinesOfTheirQuantityTimesTheParent) {
    const uint16_t cup = AddProduct("CUP", [](CProduct& p) {
        p.Prices[0] = 0.10f;
        p.Cost = 0.05f;
        p.Printers = 1;
    });
    const uint16_t lid = AddProduct("LID", [](CProduct& p) {
        p.Prices[0] = 0.20f;
        p.Cost = 0.07f;
    });
    struct Case { uint8_t Options3; float Price; float Cost; uint8_t Printer; uint8_t Options2; };
    // The first case keeps the cup's own price, cost and printer. With hidden parts the child
    // lines still exist, but at no price and no cost, with printer bits 5 in place of the cup's 1,
    // and marked as not listed.
    const Case kCases[] = {
        {0, 0.10f, 0.05f, 1, 0},
        {kOption3PartsHidden, 0, 0, 5, kOption2NotListed},
    };
    for (const auto& c : kCases) {
        ChangeStored(Coffee, [&](CProduct& p) {
            p.Parts[0] = cup;
            p.PartQtys[0] = 2;
            p.Parts[1] = lid;
            p.PartQtys[1] = 3;
            p.Options3 = c.Options3;
        });
        Sale = std::make_unique<CSale>();
        ASSERT_EQ(Add("A100", kAddSale, 2), 0);
        EXPECT_EQ(FieldText(Line(1).ItemNumber), "CUP");
        EXPECT_FLOAT_EQ(Line(1).Qty, 4);
        EXPECT_FLOAT_EQ(Line(2).Qty, 6);
        for (int slot : {1, 2}) {
            EXPECT_EQ(Line(slot).Parent, 0);
            EXPECT_EQ(Line(slot).Options2, c.Options2) << slot;
        }
        EXPECT_FLOAT_EQ(Line(1).Price, c.Price);
        EXPECT_FLOAT_EQ(Line(1).Cost, c.Cost);
        EXPECT_EQ(Line(1).PrinterBits, c.Printer);
        // 4 cups at 0.10 give 0.40; hidden parts give 0, so they add nothing to the total.
        EXPECT_FLOAT_EQ(Line(1).Amount, 4 * c.Price);  // the totals follow the parts' prices
    }
}

// Coffee is its own part, so each level adds a child below the line before: slot 1 under 0, slot 2
// under 1, up to slot 9 under 8. The tenth line is the last and the user is told. The depth limit
// is what ends the recursion.
TEST_F(AddProductTest, APartThatLeadsBackToItsProductStopsAtTheTenthLevel) {
    ChangeStored(Coffee, [&](CProduct& p) {
        p.Parts[0] = Coffee;
        p.PartQtys[0] = 1;
        // One unit per line keeps the nested coffees from stacking, so the depth can be counted in
        // lines.
        p.Options2 = kOption2OnePerLine;
    });
    CUiDriver driver;
    driver.ExpectMessageBox("Built product error!", IDOK);
    EXPECT_EQ(Add("A100"), 0);
    EXPECT_EQ(UsedLines(), 10);
    EXPECT_EQ(Line(9).Parent, 8);
}

// Here the included coffees stack, so the limit of ten shows as a quantity of 10 on one line. No
// message is queued for this case, unlike the one for built parts.
TEST_F(AddProductTest, AProductThatIncludesItselfIsAddedTenTimesByOneCall) {
    ChangeStored(Coffee, [&](CProduct& p) { p.IncludeItem = Coffee; });
    EXPECT_EQ(Add("A100"), 0);
    EXPECT_EQ(UsedLines(), 1);
    EXPECT_FLOAT_EQ(Line(0).Qty, 10);
}

// The insurance product's price of 10 works as a percentage of the covered price: 10% of 250.00 is
// 25.00. It becomes a top line with its own tax code 2, and the sale is flagged as having
// insurance sold.
TEST_F(AddProductTest, InsuranceIsOfferedOnTheUnitsAddedAndSoldAsATopLine) {
    const uint16_t cover = AddProduct("INS", [](CProduct& p) {
        SetFieldText(p.Description, "Insurance");
        p.Prices[0] = 10;
        p.TaxID = 2;
    });
    ChangeStored(Coffee, [&](CProduct& p) {
        p.Prices[0] = 250;
        p.InsuranceItem = cover;
    });
    CUiDriver driver;
    driver.ExpectMessageBox("Would you like purchase Insurance?\n\nPrice: 25.00\n", IDYES);
    ASSERT_EQ(Add("A100"), 0);
    EXPECT_EQ(FieldText(Line(1).Description), "Insurance");
    EXPECT_FLOAT_EQ(Line(1).Price, 25);
    EXPECT_FLOAT_EQ(Line(1).Amount, 25);
    EXPECT_EQ(Line(1).Parent, kTopLine);
    EXPECT_EQ(Line(1).TaxCode, 2);
    EXPECT_TRUE(Sale->Flags & kSaleInsuranceSold);

    // A second unit stacked onto the line: the premium covers that unit alone.
    driver.ExpectMessageBox("Price: 25.00\n", IDNO);
    // The coffee line now holds 2 units. A premium on the whole line would be 50.00, but the offer
    // is 25.00 for the one just added. Answering No keeps the coffee and adds no second insurance
    // line.
    ASSERT_EQ(Add("A100"), 0);
    EXPECT_FLOAT_EQ(Line(0).Qty, 2);
    EXPECT_EQ(UsedLines(), 2);
}

// The first offer is declined, which leaves one coffee. The second add raises that line to 2
// before the offer; accepting takes back the one unit just added, so slot 0 returns to 1 and Latte
// lands on slot 1.
TEST_F(AddProductTest, AcceptedUpsellTakesBackOnlyWhatThisAddBrought) {
    const uint16_t latte = AddProduct("LATTE", [](CProduct& p) {
        SetFieldText(p.Description, "Latte");
        SetFieldText(p.LongDescription, "With milk");
        p.Prices[0] = 5.99f;
    });
    ChangeStored(Coffee, [&](CProduct& p) { p.UpsellItem = latte; });
    CUiDriver driver;
    driver.ExpectMessageBox("Would you like?\n\n   Latte\n\n   With milk\n\n   Price: $5.99\n", IDNO);
    ASSERT_EQ(Add("A100"), 0);
    driver.ExpectMessageBox("Latte", IDYES);
    EXPECT_EQ(Add("A100"), 1);
    EXPECT_FLOAT_EQ(Line(0).Qty, 1);
    EXPECT_EQ(FieldText(Line(1).ItemNumber), "LATTE");

    // A new line is replaced whole.
    Sale = std::make_unique<CSale>();
    driver.ExpectMessageBox("Latte", IDYES);
    // With no earlier coffee to keep, the whole line goes and Latte takes slot 0. Add answers the
    // slot of the replacement.
    EXPECT_EQ(Add("A100"), 0);
    EXPECT_EQ(UsedLines(), 1);
    EXPECT_EQ(FieldText(Line(0).ItemNumber), "LATTE");
}

// Numbers 999 and 998 belong to no stored product. Both broken links are reported, first the
// included item and then the up-sell, and the coffee itself is still sold.
TEST_F(AddProductTest, MissingIncludedAndUpsellProductsAreReported) {
    ChangeStored(Coffee, [](CProduct& p) {
        p.IncludeItem = 999;
        p.UpsellItem = 998;
    });
    CUiDriver driver;
    driver.ExpectMessageBox("Add-on item# pointed to nothing.", IDOK);
    driver.ExpectMessageBox("Upsell item# pointed to nothing.", IDOK);
    EXPECT_EQ(Add("A100"), 0);
    EXPECT_EQ(UsedLines(), 1);
}

// A product that asks for its quantity gets a new line per add, so the entered 2 and 3 stay as two
// lines instead of merging into 5.
TEST_F(AddProductTest, LinesThatMustStayApartNeverStack) {
    const uint16_t weighed = AddProduct("ASKQ", [](CProduct& p) {
        p.Options2 = kOption2QtyPrompt;
        SetFieldText(p.PromptMessage, "How many?");
    });
    ASSERT_NE(weighed, 0);
    CUiDriver driver;
    Type(driver, "2.00");
    Type(driver, "3.00");
    EXPECT_EQ(Add("ASKQ"), 0);
    EXPECT_EQ(Add("ASKQ"), 1);
    EXPECT_FLOAT_EQ(Line(0).Qty, 2);
    EXPECT_FLOAT_EQ(Line(1).Qty, 3);

    // Nothing stacks onto a redeemed free line.
    Sale = std::make_unique<CSale>();
    ASSERT_EQ(Add("A100"), 0);
    // The flag is set straight on the line, as a redeemed free unit would carry it. Stacking here
    // would give away the next unit too, so the next coffee opens slot 1.
    Sale->Items[0].Options2 |= kOption2Redeemed;
    EXPECT_EQ(Add("A100"), 1);
}

// The prompt message serves as the pad's caption. After Cancel slot 0 must still be the first free
// one, or the next product would leave a gap.
TEST_F(AddProductTest, CancelOnTheQuantityPromptLeavesNoLine) {
    ChangeStored(Coffee, [](CProduct& p) {
        p.Options2 = kOption2QtyPrompt;
        SetFieldText(p.PromptMessage, "How many?");
    });
    CUiDriver driver;
    driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "How many?");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(Add("A100"), -1);
    EXPECT_EQ(UsedLines(), 0);
    EXPECT_EQ(Sale->FirstFreeItem(), 0);
}

// Takes the product's number instead of its item code. A number with no product behind it answers
// -1 and adds no line.
TEST_F(AddProductTest, AProductByNumberIsAddedOnceAtItsPrice) {
    EXPECT_EQ(Sale->AddProductByNumber(Coffee), 0);
    EXPECT_FLOAT_EQ(Line(0).Price, 4.99f);
    EXPECT_EQ(Sale->AddProductByNumber(4321), -1);
    EXPECT_EQ(UsedLines(), 1);
}

TEST_F(AddProductTest, AClosedSaleOrAFullOneTakesNothing) {
    CUiDriver driver;
    // The closed state is checked first; the sale is then reopened so that the fullness check can
    // be reached.
    Sale->Open = 0;
    driver.ExpectMessageBox("Can't change this sale.", IDOK);
    EXPECT_EQ(Add("A100"), -1);
    Sale->Open = 1;
    Head.OneItemPerLine = 1;
    // One item per line makes each add use up a slot, so kSaleItems adds fill the sale exactly.
    // With stacking they would stay on slot 0.
    for (int slot = 0; slot < kSaleItems; ++slot) ASSERT_EQ(Add("A100"), slot);
    driver.ExpectMessageBox("Invoice is full.", IDOK);
    EXPECT_EQ(Add("A100"), -1);
}

TEST_F(AddProductTest, ASaleRungUpAgainTakesTodaysPricesAndTheCustomerWithItsTerms) {
    const uint16_t lager = AddProduct("B200", [](CProduct& p) {
        p.Prices[0] = 3;
        p.Prices[2] = 2.50f;
    });
    ChangeStored(Coffee, [](CProduct& p) { p.Prices[2] = 4.25f; });
    ASSERT_NE(lager, 0);
    auto owner = std::make_unique<CSale>();
    CSale& old = *owner;
    old.PriceLevel = 2;
    old.Customer = 7;
    old.ShipTo = 8;
    old.TermsId = 3;
    old.Flags = kSaleExemptTax1 | kSaleClubDiscount | kSaleWaiting;
    ASSERT_EQ(old.AddProduct("A100", -1, kAddSale, 2, 0, kTopLine), 0);
    ASSERT_EQ(old.AddProduct("B200", -1, kAddSale, 1, 0, kTopLine), 1);
    old.Items[0].Price = 1;  // what was charged then
    old.ClearItem(2);
    // Set beforehand to show that the old sale's flags replace this one instead of adding to it.
    // The waiting flag stays behind, since it belongs to the old sale and not to the customer.
    Sale->Flags = kSaleExemptTax3;

    Sale->AddItemsFromSale(old);
    EXPECT_EQ(UsedLines(), 2);
    EXPECT_FLOAT_EQ(Line(0).Qty, 2);
    EXPECT_FLOAT_EQ(Line(0).Price, 4.25f);
    EXPECT_FLOAT_EQ(Line(1).Qty, 1);
    EXPECT_FLOAT_EQ(Line(1).Price, 2.50f);
    EXPECT_EQ(Sale->PriceLevel, 2);
    EXPECT_EQ(Sale->Customer, 7);
    EXPECT_EQ(Sale->ShipTo, 8);
    EXPECT_EQ(Sale->TermsId, 3);
    EXPECT_EQ(Sale->Flags, kSaleExemptTax1 | kSaleClubDiscount);
}

}  // namespace
