// The register's windows on a rung-up line: Item Functions, Item Edit and Product Information,
// with the line changes they make tested without the windows.
#include <gtest/gtest.h>

#include <vector>

#include "input/access.h"
#include "platform/sound.h"
#include "products/stock_warn.h"
#include "resources/icons.h"
#include "resources/line_windows.h"
#include "resources/number_pad.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "resources/stock_warn.h"
#include "ringup_support.h"
#include "sale/add_item.h"
#include "sale/item_edit.h"
#include "sale/item_functions.h"
#include "sale/line_edits.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "sale/product_info.h"
#include "store/invoices.h"
#include "support/staff_support.h"
#include "terms/numbers.h"

namespace {

// The current sale holds "Coffee" 3 x 4.99; corrections are recorded, not printed.
class LineWindowTest : public RingUpTest {
protected:
    // Builds the shared starting point. NewInvoice stores an empty sale as invoice 0, after the
    // invoice count has been read. CurrentSale is then replaced by a fresh one before the coffees
    // are added, so their stock is still the full 10 when a test starts.
    void SetUp() override {
        RingUpTest::SetUp();
        // Invoice 0 is stored: a line's stock moves with the stored sale.
        ReadInvoiceCount(InvoiceCount);
        CurrentSale = CSale();
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        CurrentSale = CSale();
        ASSERT_EQ(CurrentSale.AddProduct("A100", -1, kAddSale, 3, 0, kTopLine), 0);
        CurrentSale.CalcTotals();
        Milk = AddProduct("A200", [](CProduct& p) {
            SetFieldText(p.Description, "Milk");
            p.Prices[0] = 1.00f;
            p.Stock = 10;
        });
    }
    // CurrentSale, LocalSet and the sound service outlive the fixture. They are reset here so that
    // a test which turns security on, or lends the program a local sound recorder, leaves nothing
    // behind for the next.
    void TearDown() override {
        CurrentSale = CSale();
        LocalSet.SecurityOn = 0;
        LocalSet.SecurityLevel = 0;
        SetSoundService(nullptr);
        RingUpTest::TearDown();
    }
    // A child line of Milk under line 0.
    int16_t AddChild(float qty) { return CurrentSale.AddProduct("A200", -1, kAddSale, qty, 0, 0); }
    // Stands in for the slip printer and notes the line and the change in quantity. It holds a
    // pointer to the fixture, so it must not be kept beyond the test.
    CCorrectionPrinter Recorder() {
        return [this](int line, float change) { Corrections.push_back({line, change}); };
    }
    // Codes in the activity log, in file order; the tests look for the rights asked for among
    // them. The log grows through a test, so a loop over cases removes the file before each case.
    std::vector<int> RightsAsked() const {
        std::vector<int> rights;
        for (const CActivityEntry& e : ReadActivityLog(DataPath("Log.tlr"))) rights.push_back(e.Code);
        return rights;
    }
    struct Correction {
        int Line;
        float Change;
    };
    std::vector<Correction> Corrections;
    uint16_t Milk = 0;
};

bool Asked(const std::vector<int>& rights, int right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
}

TEST_F(LineWindowTest, ItemFunctionsShowsTheLineAndTheButtonsInTheStoresWords) {
    CItemFunctions functions;
    functions.LineSlot = 200;  // out of range: line 0
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_FUNCTIONS, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Item Functions");
        EXPECT_EQ(d.Text(IDC_IF_DESCRIPTION), "  Coffee");
        EXPECT_EQ(d.Text(IDC_IF_PRICE_TEXT), "  Pris 4.99");
        EXPECT_EQ(d.Text(IDC_IF_QTY_TEXT), "  Antal 3.00");
        EXPECT_EQ(d.Text(IDC_IF_AMOUNT_TEXT), "  I alt 14.97");
        const char* captions[kItemFunctionButtons] = {"Pris", "Rabat", "Modifier", "Till\xE6g", "Slet", "V\xE6gt",
                                                      "Restordrer", "Lang Beskr.", "Product Info",
                                                      "\xC6ndre st\xF8rrelse"};
        for (int k = 0; k < kItemFunctionButtons; ++k) EXPECT_EQ(d.Text(IDC_IF_PRICE + k), captions[k]) << k;
        EXPECT_FALSE(d.IsEnabled(IDC_IF_CHANGE_SIZE));  // Coffee has no other size
        EXPECT_TRUE(d.SavePng(Png("item_functions.png")));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(functions.DoModal(), IDCANCEL);
    EXPECT_EQ(functions.LineSlot, 0);
}

// The units already taken decide which right is asked. With none taken it is the plain delete
// right, with no slip and no change in stock. With 2 coffees and 4 milks taken it is the right for
// sent items, and the units go back: 10 + 2 = 12 and 10 + 4 = 14.
TEST_F(LineWindowTest, DeleteAsksItsRightPrintsTheSentPartAndGivesEachLineItsOwnStockBack) {
    struct Case {
        float TopTaken, ChildTaken;
        int Right;
        std::vector<float> Slips;
        float CoffeeStock, MilkStock;
    };
    const Case kCases[] = {
        {0, 0, kRightDeleteItem, {}, 10, 10},
        {2, 4, kRightDeleteSentItem, {-2}, 12, 14},  // a kit of 2 with parts of 4: the parts +4
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Right);
        CurrentSale = CSale();
        ASSERT_EQ(CurrentSale.AddProduct("A100", -1, kAddSale, 3, 0, kTopLine), 0);
        ASSERT_EQ(AddChild(4), 1);
        CurrentSale.Items[0].QtyTaken = c.TopTaken;
        CurrentSale.Items[1].QtyTaken = c.ChildTaken;
        Corrections.clear();
        // Clears the log, or the right asked in the first case would still be found in the second.
        std::remove(DataPath("Log.tlr").c_str());
        CItemFunctions functions;
        functions.PrintCorrection = Recorder();
        CUiDriver driver;
        // Delete closes the window by itself with IDOK; the handler presses nothing more.
        driver.OnDialog(IDD_ITEM_FUNCTIONS, [](CWindowProbe& d) { d.Click(IDC_IF_DELETE); });
        EXPECT_EQ(functions.DoModal(), IDOK);
        EXPECT_TRUE(Asked(RightsAsked(), c.Right));
        std::vector<float> slips;
        for (const auto& k : Corrections) slips.push_back(k.Change);
        EXPECT_EQ(slips, c.Slips);
        EXPECT_EQ(CurrentSale.Items[0].ItemNumber[0], 0);  // the tree is gone
        EXPECT_EQ(CurrentSale.Items[1].ItemNumber[0], 0);
        EXPECT_FLOAT_EQ(Stored(Coffee).Stock, c.CoffeeStock);
        EXPECT_FLOAT_EQ(Stored(Milk).Stock, c.MilkStock);
        // Both stocks go back to 10 because the expected figures of each case count from there.
        ChangeStored(Coffee, [](CProduct& p) { p.Stock = 10; });
        ChangeStored(Milk, [](CProduct& p) { p.Stock = 10; });
    }
}

// The right needs level 5, so the password pad opens and is cancelled. The second click inside the
// handler works because the refused delete left the window open; the answer is then IDCANCEL and
// the line is still there.
TEST_F(LineWindowTest, ARefusedDeleteKeepsTheLineAndTheWindow) {
    Head.RightLevels[kRightDeleteItem] = 5;
    LocalSet.SecurityOn = 1;
    CItemFunctions functions;
    CUiDriver driver;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    driver.OnDialog(IDD_ITEM_FUNCTIONS, [](CWindowProbe& d) {
        d.Click(IDC_IF_DELETE);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(functions.DoModal(), IDCANCEL);
    EXPECT_STREQ(CurrentSale.Items[0].ItemNumber, "A100");
}

// The discount is given on the parent and reaches both children, so the kit is reduced as a whole.
// The copy made of slot 1 lands on slot 2 and keeps Parent 0, which makes it part of the same
// tree.
TEST_F(LineWindowTest, DiscountGoesOnTheWholeTreeAndShowsOnThePole) {
    ASSERT_EQ(AddChild(1), 1);
    ASSERT_TRUE(InsertItemCopy(CurrentSale, 1));  // a second child
    ASSERT_EQ(CurrentSale.Items[2].Parent, 0);
    // The pole is connected after the lines are rung up, so the text checked below comes from the
    // discount.
    CFakePort& pole = MapPole();
    CItemFunctions functions;
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_FUNCTIONS, [](CWindowProbe& d) { d.Click(IDC_IF_DISCOUNT); });
    driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Discount%");
        d.SetText(IDC_NP_EDIT, "10");
        d.Click(IDOK);
    });
    EXPECT_EQ(functions.DoModal(), IDOK);
    for (int s = 0; s < 3; ++s) EXPECT_FLOAT_EQ(CurrentSale.Items[s].Discount, 10) << s;
    const std::string shown = pole.Received();
    EXPECT_NE(shown.find("Coffee"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Discount%     $10.00"), std::string::npos) << shown;
}

// A coupon line takes no discount, and without a scale port there is no weight to read. Both
// buttons answer with a sound and keep the window open, which is why the handler still has to
// press Cancel.
TEST_F(LineWindowTest, CouponsAndAMissingScalePlayTheChordAndChangeNothing) {
    CRecordingSoundService sounds;
    SetSoundService(&sounds);
    CurrentSale.Items[0].Kind = kKindPercentCoupon;
    CItemFunctions functions;
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_FUNCTIONS, [](CWindowProbe& d) {
        d.Click(IDC_IF_DISCOUNT);
        d.Click(IDC_IF_SCALE);  // LocalSet.ScalePort 0
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(functions.DoModal(), IDCANCEL);
    int chords = 0;
    // The comparison adds 1 for each chord and 0 for other sounds.
    for (const auto& call : sounds.Calls()) chords += call.What == "chord";
    EXPECT_EQ(chords, 2);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Discount, 0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 3);
}

// A reading of zero brings the prompt to put the item on the scale. Cancelling that prompt does
// not cancel the weighing: the zero is taken as the quantity in place of 3, and Item Functions
// closes with IDOK.
TEST_F(LineWindowTest, AScaleReadingZeroThenCancelClosesWithTheReading) {
    LocalSet.ScalePort = 2;
    CFakePort& scale = MapPort(2);
    scale.Send("  0.00 LB\r\n");
    CItemFunctions functions;
    CUiDriver driver;
    driver.ExpectMessageBox(kPutOnScale, IDCANCEL);
    driver.OnDialog(IDD_ITEM_FUNCTIONS, [](CWindowProbe& d) { d.Click(IDC_IF_SCALE); });
    EXPECT_EQ(functions.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 0);
}

// At level 1, below the 5 needed, the price, discount and tax fields start disabled and the button
// that unlocks them is shown. After the refused password the fields are still disabled and the
// unlock button is still there for another try.
TEST_F(LineWindowTest, ALockedPriceStaysLockedWhenThePasswordIsRefused) {
    Head.RightLevels[kRightPriceChanges] = 5;
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 1;
    CItemEdit edit;
    CUiDriver driver;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    driver.OnDialog(IDD_ITEM_EDIT, [](CWindowProbe& d) {
        for (int id : {IDC_IE_PRICE, IDC_IE_DISCOUNT, IDC_IE_TAX}) EXPECT_FALSE(d.IsEnabled(id)) << id;
        EXPECT_FALSE(d.IsVisible(IDC_IE_PRICE_BUTTON));
        EXPECT_TRUE(d.IsVisible(IDC_IE_PRICE_EDIT));
        EXPECT_FALSE(d.IsVisible(IDC_IE_REASON));  // not a return line
        EXPECT_TRUE(d.SavePng(Png("item_edit.png")));
        d.Click(IDC_IE_PRICE_EDIT);
        EXPECT_FALSE(d.IsEnabled(IDC_IE_PRICE));
        EXPECT_TRUE(d.IsVisible(IDC_IE_PRICE_EDIT));
        d.Click(IDCANCEL);
    });
    edit.EditLine(0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Price, 4.99f);
}

// Choosing an entry adds its value to the price: 4.99 + 1.50 = 6.49. The "---" choice takes it off
// again. Picking the entry a second time must give 6.49 and not 7.99, so the earlier value has to
// be removed before a new one is added.
TEST_F(LineWindowTest, AModifierEntryMovesThePriceAndNoChoiceMovesItBack) {
    ModLists[0].Clear();
    PutListEntry(ModLists[0], 7, 1.50f);  // "entry 7"
    CItemEdit edit;
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_EDIT, [](CWindowProbe& d) {
        d.PickText(IDC_IE_MOD_LIST, "entry 7");
        EXPECT_EQ(d.Text(IDC_IE_PRICE), "6.49");
        EXPECT_EQ(d.Text(IDC_IE_MOD_VALUE), "1.50");
        d.PickText(IDC_IE_MOD_LIST, "---");
        EXPECT_EQ(d.Text(IDC_IE_PRICE), "4.99");
        d.PickText(IDC_IE_MOD_LIST, "entry 7");
        d.Click(IDOK);
    });
    edit.EditLine(0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Price, 6.49f);
    // The line stores the entry's number, 7, and not its place in the list.
    EXPECT_EQ(CurrentSale.Items[0].Modifiers[0], 7);
}

// A negative quantity makes the line a return and needs the returns right. An amount as small as
// -0.0005 is treated as zero and asks nothing, so rounding noise does not bring up the question.
TEST_F(LineWindowTest, AReturnQuantityAsksTheReturnsRight) {
    struct Case {
        const char* Typed;
        bool Asks;
    };
    for (const Case& c : {Case{"-1", true}, Case{"-0.0005", false}}) {
        // The second case would otherwise find the right that the first one logged.
        std::remove(DataPath("Log.tlr").c_str());
        CItemEdit edit;
        edit.PrintCorrection = Recorder();
        CUiDriver driver;
        driver.OnDialog(IDD_ITEM_EDIT, [&](CWindowProbe& d) {
            d.SetText(IDC_IE_QTY, c.Typed);
            d.Click(IDOK);
        });
        edit.EditLine(0);
        EXPECT_EQ(Asked(RightsAsked(), kRightReturns), c.Asks) << c.Typed;
    }
}

// With Danish number formats the field shows "2,50". Pressing OK has to read that back as 2.5; a
// reader that stops at the comma would store 2. Escape on the quantity prompt leaves the field as
// it was.
TEST_F(LineWindowTest, AnUntouchedDecimalCommaQuantityAndAnEscapedPromptKeepTheQuantity) {
    SetUserLocale("da_DK");
    // The formats are set up again after each change of locale, here and at the end. Later tests
    // compare texts with a decimal point.
    InitNumberFormats();
    CurrentSale.Items[0].Qty = 2.5f;
    CItemEdit edit;
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_EDIT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_IE_QTY), "2,50");
        d.Click(IDC_IE_QTY_BUTTON);
        EXPECT_EQ(d.Text(IDC_IE_QTY), "2,50");
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) { d.Key(VK_ESCAPE); });
    edit.EditLine(0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 2.5f);
    EXPECT_FLOAT_EQ(ParseQuantityText("2,5"), 2.5f);
    SetUserLocale("en_US");
    InitNumberFormats();
}

// Lowering a quantity settles stock as taken minus new quantity: 4 taken and 3 left gives 1 back,
// so 11; none taken and 4 left takes 4 out, so 6. Raising it from 2 to 3 asks no right, prints no
// slip and leaves stock at 10.
TEST_F(LineWindowTest, AChangedQuantitySettlesItsRightSlipAndStock) {
    struct Case {
        float Before, Taken, After;
        int Right;  // 0: none
        std::vector<float> Slips;
        float Stock;
    };
    const Case kCases[] = {
        {5, 4, 3, kRightDeleteSentItem, {-1}, 11},
        {5, 0, 4, kRightDeleteItem, {}, 6},
        {2, 0, 3, 0, {}, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.After);
        CurrentSale = CSale();
        ASSERT_EQ(CurrentSale.AddProduct("A100", -1, kAddSale, c.Before, 0, kTopLine), 0);
        ASSERT_EQ(AddChild(c.Before), 1);
        CurrentSale.Items[0].QtyTaken = c.Taken;
        CurrentSale.Items[1].QtyTaken = c.Taken;
        ChangeStored(Coffee, [](CProduct& p) { p.Stock = 10; });
        Corrections.clear();
        std::remove(DataPath("Log.tlr").c_str());
        EXPECT_TRUE(SettleQtyChange(CurrentSale, 0, c.After, Recorder()));
        const auto rights = RightsAsked();
        // Checks both rights for each case, so asking the wrong one fails as well as asking none.
        for (int right : {kRightDeleteSentItem, kRightDeleteItem}) EXPECT_EQ(Asked(rights, right), right == c.Right);
        std::vector<float> slips;
        for (const auto& k : Corrections) slips.push_back(k.Change);
        EXPECT_EQ(slips, c.Slips);
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, c.After);
        EXPECT_FLOAT_EQ(CurrentSale.Items[1].Qty, c.After);  // the tree moves by the same amount
        EXPECT_FLOAT_EQ(Stored(Coffee).Stock, c.Stock);
    }
}

// The quantity and the description are settled separately. The refused right puts the quantity
// back to 3 and leaves stock at 10, but it does not throw away the new description, which needs no
// level here.
TEST_F(LineWindowTest, ARefusedQuantityRightKeepsTheQuantityButTheOtherEdits) {
    Head.RightLevels[kRightDeleteItem] = 5;
    Head.RightLevels[kRightDescriptionChanges] = 0;
    LocalSet.SecurityOn = 1;
    CItemEdit edit;
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_EDIT, [](CWindowProbe& d) {
        d.SetText(IDC_IE_QTY, "1");
        d.SetText(IDC_IE_DESCRIPTION, "Dark coffee");
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    edit.EditLine(0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 3);
    EXPECT_STREQ(CurrentSale.Items[0].Description, "Dark coffee");
    EXPECT_FLOAT_EQ(Stored(Coffee).Stock, 10);
}

// The sale has 2 units and the store 1, so saving the edit brings up the stock warning. It informs
// and does not block: the new price of 5.50 is kept once the warning is answered.
TEST_F(LineWindowTest, ThePriceEditOfAProductBeyondItsStockWarns) {
    ChangeStored(Coffee, [](CProduct& p) { p.Stock = 1; });
    EXPECT_EQ(ChangeHead([](CHead& head) { head.OutOfStockWarning = 1; }), 0);
    // Set straight on the line, so no stock check has run before the window opens.
    CurrentSale.Items[0].Qty = 2;
    CItemEdit edit;
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_EDIT, [](CWindowProbe& d) {
        d.SetText(IDC_IE_PRICE, "5.50");
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_STOCK_WARN, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_SW_MESSAGE), "Coffee\nLager: 1.00");
        d.Click(IDOK);
    });
    edit.EditLine(0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Price, 5.50f);
    EXPECT_EQ(driver.DialogsShown().size(), 2u);
}

// The quantity is still 3, so it is the stored reason and not a negative quantity that brings up
// the list. Reasons are stored as codes and shown as texts: 16 reads "Does Not want", and picking
// "Defective" stores 32.
TEST_F(LineWindowTest, AReturnLineShowsItsReason) {
    CurrentSale.Items[0].ReturnReason = 16;
    CItemEdit edit;
    CUiDriver driver;
    driver.OnDialog(IDD_ITEM_EDIT, [](CWindowProbe& d) {
        EXPECT_TRUE(d.IsVisible(IDC_IE_REASON));
        EXPECT_EQ(d.Text(IDC_IE_REASON), "Does Not want");
        d.PickText(IDC_IE_REASON, "Defective");
        d.Click(IDOK);
    });
    edit.EditLine(0);
    EXPECT_EQ(CurrentSale.Items[0].ReturnReason, 32);
}

// Markup is the gain as a percentage of the cost: (12.00 - 8.00) / 8.00 = 50%. It uses the line's
// price, not the retail price of 4.99. A cost of 0 has no markup to divide by, so the text is
// empty and the field hidden.
TEST_F(LineWindowTest, ProductInformationShowsTheMarkupOverTheCost) {
    struct Case {
        float Cost;
        bool Shown;
        const char* Markup;
    };
    for (const Case& c : {Case{8.00f, true, "50.00"}, Case{0, false, ""}}) {
        ChangeStored(Coffee, [&](CProduct& p) {
            p.Cost = c.Cost;
            SetFieldText(p.UPC, "5701234");
        });
        CurrentSale.Items[0].Price = 12.00f;
        CUiDriver driver;
        driver.OnDialog(IDD_PRODUCT_INFO, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Product Information");
            EXPECT_EQ(d.Text(IDC_PI_VALUE + 0), "A100");
            EXPECT_EQ(d.Text(IDC_PI_VALUE + 2), "5701234");
            EXPECT_EQ(d.Text(IDC_PI_VALUE + 9), "12.00");   // the line's price
            EXPECT_EQ(d.Text(IDC_PI_VALUE + 10), "4.99");   // the retail price
            EXPECT_EQ(d.IsVisible(IDC_PI_VALUE + 11), c.Shown);
            if (c.Shown) {
                EXPECT_EQ(d.Text(IDC_PI_VALUE + 11), c.Markup);
                EXPECT_TRUE(d.SavePng(Png("product_info.png")));
            }
            d.Click(IDOK);
        });
        ShowProductInfo(0);
        EXPECT_EQ(driver.DialogsShown().size(), 1u);
    }
    EXPECT_EQ(MarkupText(12, 8), "50.00");
    EXPECT_EQ(MarkupText(12, 0), "");
}

// The right is asked before the window opens, so a refusal shows the pad and nothing else.
TEST_F(LineWindowTest, ProductInformationNeedsItsRightAndALine) {
    Head.RightLevels[kRightProductInfo] = 5;
    LocalSet.SecurityOn = 1;
    {
        // The inner block ends this driver before the next is made, so the two halves do not share
        // their queued answers.
        CUiDriver driver;
        driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        ShowProductInfo(0);
        EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_PAD});
    }
    // With security off the right no longer stands in the way, and the check for an empty slot is
    // reached.
    LocalSet.SecurityOn = 0;
    CUiDriver driver;
    driver.ExpectMessageBox("Select an item in the sales list first.", IDOK);
    ShowProductInfo(5);  // an empty slot
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

// The smaller of the two scale factors is used, so the picture keeps its shape. A 200 x 100
// picture in a 100 x 100 frame becomes 100 x 50, with (100 - 50) / 2 = 25 above it. Small pictures
// are enlarged to fill the frame, and an empty one gives an empty rectangle instead of a division
// by zero.
TEST(ProductPicture, APictureIsFittedIntoItsFrameAndCentred) {
    struct Case {
        int W, H, Pw, Ph;
        CRect Drawn;
    };
    const Case kCases[] = {
        {100, 100, 200, 100, CRect(0, 25, 100, 75)},  // twice as wide: full width, 25 down
        {100, 100, 100, 200, CRect(25, 0, 75, 100)},
        {100, 100, 50, 50, CRect(0, 0, 100, 100)},
        {100, 100, 0, 0, CRect(0, 0, 0, 0)},
    };
    for (const auto& c : kCases) {
        const CRect r = FitPicture(c.W, c.H, c.Pw, c.Ph);
        EXPECT_EQ(r.left, c.Drawn.left);
        EXPECT_EQ(r.top, c.Drawn.top);
        EXPECT_EQ(r.Width(), c.Drawn.Width());
        EXPECT_EQ(r.Height(), c.Drawn.Height());
    }
}

// The path is built from the picture folder and the product's file name. It is empty when the
// store does not show pictures, which callers can take as no picture.
TEST_F(LineWindowTest, PicturesShowOnlyWhenTheStoreShowsThemAndOnlyFromThePictureFolder) {
    CProduct p = Stored(Coffee);
    SetFieldText(p.Picture, "coffee.png");
    Head.ShowProductPictures = 0;
    EXPECT_EQ(ProductPicturePath(p), "");
    Head.ShowProductPictures = 1;
    EXPECT_EQ(ProductPicturePath(p), LocalSet.GetFileName("Picture") + "coffee.png");
    // This name would lead out of the picture folder. Pictures are still switched on here, so the
    // empty answer comes from the name alone.
    SetFieldText(p.Picture, "../Retail.pos");
    EXPECT_EQ(ProductPicturePath(p), "");
}

}  // namespace
