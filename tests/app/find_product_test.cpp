// The register's product finder by the store's search mode, and what it adds and sounds.
#include <gtest/gtest.h>

#include "platform/sound.h"
#include "resources/find_item.h"
#include "resources/inv_find.h"
#include "resources/list_db.h"
#include "resources/pad.h"
#include "sale/find_product.h"
#include "sale/store_support.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Drives FindProductDispatch with one product on file and checks four results together: the return
// value, the first sale line, the waiting mark and the beeps. Head.ProductSearchMode picks the
// window: 0 the simple finder, 1 the list and 2 the inventory finder. A product is added only when
// the sale is open and the add flag is set; then the call returns 0, otherwise -1. Speaker records
// the sounds for the whole test, so cases run in a loop note the count first and read from there.
class FindProductTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Coffee = AddProduct("A100", [](CProduct& p) {
            SetFieldText(p.Description, "Coffee");
            p.Prices[0] = 4.99f;
            p.Stock = 10;
        });
        SetSoundService(&Speaker);
        LocalSet.ListFlags = 0;
        CurrentSale.Clear();
        // The mark is set so that each test can see whether it goes: adding a product clears it,
        // and leaving the finder empty-handed keeps it.
        CurrentSale.Flags = kSaleWaiting;
    }
    void TearDown() override {
        // Speaker is a member of the fixture, so the sound service must let go of it before the
        // fixture is destroyed. The search mode and the security settings are globals and would
        // otherwise carry over into later tests.
        SetSoundService(nullptr);
        Head.ProductSearchMode = 0;
        LocalSet.SecurityOn = 0;
        LocalSet.SecurityLevel = 0;
        StoreTest::TearDown();
    }
    // The sounds since the call numbered from.
    std::vector<std::pair<int, int>> Beeps(size_t from = 0) const {
        std::vector<std::pair<int, int>> beeps;
        const auto calls = Speaker.Calls();
        for (size_t k = from; k < calls.size(); ++k) beeps.emplace_back(calls[k].Frequency, calls[k].Milliseconds);
        return beeps;
    }
    CRecordingSoundService Speaker;
    uint16_t Coffee = 0;
};

using BeepList = std::vector<std::pair<int, int>>;

TEST_F(FindProductTest, TheSimpleFindersChoiceIsAddedAndClearsTheWaitingMark) {
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_FI_TEXT), "coff");
        ASSERT_EQ(d.RowCount(IDC_FI_LIST), 1);
        d.PickRow(IDC_FI_LIST, 0);
    });
    EXPECT_EQ(FindProductDispatch("coff", 1), 0);
    EXPECT_EQ(CurrentSale.Items[0].Product, Coffee);
    EXPECT_EQ(CurrentSale.Flags & kSaleWaiting, 0);
    // A successful add sounds two rising beeps, 300 then 700, and nothing else.
    EXPECT_EQ(Beeps(), (BeepList{{300, 80}, {700, 100}}));
}

TEST_F(FindProductTest, NoProductChosenOnAnOpenSaleBeepsLow) {
    struct Case { uint8_t mode; bool refuse; UINT window; };
    // Advanced refused opens no finder; the others are left with nothing chosen.
    for (const Case c : {Case{1, true, 0}, Case{1, false, IDD_LIST_DB}, Case{2, false, IDD_INV_FIND}}) {
        const size_t from = Speaker.Calls().size();
        Head.ProductSearchMode = c.mode;
        // A level of 5 against the user's 0 brings up the pad, and cancelling it is the refusal.
        // With 0 against 0 the right is held and the finder opens at once.
        Head.RightLevels[57] = c.refuse ? 5 : 0;
        LocalSet.SecurityOn = 1;
        LocalSet.SecurityLevel = 0;
        CUiDriver driver;
        if (c.refuse) driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        if (c.window) driver.OnDialog(c.window, [](CWindowProbe& d) { d.Click(IDCANCEL); });
        EXPECT_EQ(FindProductDispatch("", 1), -1) << int(c.mode);
        // One dialog in each case: the pad alone when refused, the finder alone otherwise. A
        // finder opened after a refusal would make it two.
        EXPECT_EQ(driver.DialogsShown().size(), 1u) << int(c.mode);
        // A refusal has its own beep before the finder's low one.
        const BeepList low = c.refuse ? BeepList{{100, 200}, {100, 200}} : BeepList{{100, 200}};
        EXPECT_EQ(Beeps(from), low) << int(c.mode);
        EXPECT_EQ(CurrentSale.Flags & kSaleWaiting, kSaleWaiting);
    }
}

TEST_F(FindProductTest, TheStoresFinderOpensWithTheTypedCodeAndItsChoiceIsAdded) {
    struct Case { uint8_t mode; UINT window; };
    // Both finders get the typed a10, which has to match A100 although the case differs and the
    // code is incomplete.
    for (const Case c : {Case{1, IDD_LIST_DB}, Case{2, IDD_INV_FIND}}) {
        CurrentSale.Clear();
        // The previous round added the product and so cleared the mark; without a fresh sale the
        // second mode would start from the first one's result.
        CurrentSale.Flags = kSaleWaiting;
        const size_t from = Speaker.Calls().size();
        Head.ProductSearchMode = c.mode;
        CUiDriver driver;
        driver.OnDialog(c.window, [&](CWindowProbe& d) {
            driver.Pump();
            if (c.mode == 1) {
                EXPECT_EQ(d.Text(IDC_LD_ITEM), "a10");
                ASSERT_EQ(d.RowCount(IDC_LD_LIST), 1);
                d.PickRow(IDC_LD_LIST, 0);
            } else {
                EXPECT_EQ(d.Text(IDC_IF_TEXT), "a10");
                EXPECT_TRUE(d.IsVisible(IDOK)) << "the add flag is the mode";
                EXPECT_EQ(d.Text(IDC_IF_ITEM), "A100") << "the one match shows";
                d.Click(IDOK);
            }
        });
        EXPECT_EQ(FindProductDispatch("a10", 1), 0) << int(c.mode);
        EXPECT_EQ(CurrentSale.Items[0].Product, Coffee) << int(c.mode);
        EXPECT_EQ(Beeps(from), (BeepList{{300, 80}, {700, 100}})) << int(c.mode);
    }
}

TEST_F(FindProductTest, AFinishedSaleOrNoAddFlagOpensTheFinderButNeverAddsOrBeeps) {
    // Each pair lacks one of the two conditions: a closed sale with the add flag, then an open
    // sale without it. The row is picked both times, so the -1 comes from the missing condition
    // and not from an empty choice.
    for (const auto& [open, add] : {std::pair{0, 1}, std::pair{1, 0}}) {
        CurrentSale.Open = static_cast<uint8_t>(open);
        CUiDriver driver;
        driver.OnDialog(IDD_FIND_ITEM, [](CWindowProbe& d) { d.PickRow(IDC_FI_LIST, 0); });
        EXPECT_EQ(FindProductDispatch("coffee", static_cast<uint8_t>(add)), -1);
        EXPECT_EQ(driver.DialogsShown().size(), 1u);
        EXPECT_EQ(CurrentSale.Items[0].Product, 0);
        // Read from the start of the test, since neither round may make a sound.
        EXPECT_TRUE(Beeps().empty());
    }
}

}  // namespace
