// Selling a code: Product Select among several UPC matches and an out-of-stock product's
// alternates, embedded codes, and the quick add offer for a code the store does not know.
#include <gtest/gtest.h>

#include "platform/sound.h"
#include "platform/text.h"
#include "products/find.h"
#include "products/product_select.h"
#include "products/quick_add.h"
#include "resources/pad.h"
#include "resources/product_select.h"
#include "resources/quick_add.h"
#include "ringup_support.h"
#include "store/globalsettings.h"
#include "store/localset.h"
#include "support/test_support.h"

namespace {

// Tests for looking up a code in the product file. LocalSet is shared by the whole program, so the
// screen flag that one test turns on has to be cleared before the next.
class FindCodeTest : public RingUpTest {
protected:
    void TearDown() override {
        LocalSet.ScreenFlags = 0;
        RingUpTest::TearDown();
    }
    // Runs the lookup and gives the item number it leaves in the product. The record starts with
    // "stale", so an empty answer proves that the lookup cleared it and did not just leave it
    // alone.
    static std::string Found(const std::string& code, uint8_t allowAdd = 0, uint8_t useChooser = 1) {
        CProduct p;
        SetFieldText(p.ItemNumber, "stale");
        FindProductCode(code, p, allowAdd, useChooser);
        return FieldText(p.ItemNumber);
    }
};

// Two products share UPC 555, so the lookup cannot decide by itself. It shows a button for each
// match in stored order and hides the rest. Escape answers no product at all, not the first match.
TEST_F(FindCodeTest, SeveralUpcMatchesOfferAButtonEachAndClosingChoosesNothing) {
    AddProduct("A1", [](CProduct& p) {
        SetFieldText(p.Description, "Te");
        SetFieldText(p.UPC, "555");
        p.Prices[0] = 4.5f;
        p.Stock = 2;
    });
    AddProduct("B2", [](CProduct& p) { SetFieldText(p.UPC, "555"); });
    CUiDriver driver;
    driver.OnDialog(IDD_PRODUCT_SELECT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Product Select");
        EXPECT_EQ(d.Text(IDC_PSEL_PRODUCT0), "A1: Te\r\nPris: 4.50, Lager: 2.00");
        EXPECT_TRUE(d.IsVisible(IDC_PSEL_PRODUCT0 + 1));
        for (int k = 2; k < kProductSelectButtons; ++k) EXPECT_FALSE(d.IsVisible(IDC_PSEL_PRODUCT0 + k));
        ExpectTidyWindow(d, IDD_PRODUCT_SELECT, "Product Select");
        EXPECT_TRUE(d.SavePng(Png("product_select.png")));
        d.Click(IDC_PSEL_PRODUCT0 + 1);
    });
    EXPECT_EQ(Found("555"), "B2");
    EXPECT_EQ(Found("555", 0, 0), "A1");  // no chooser: the lower position
    driver.OnDialog(IDD_PRODUCT_SELECT, [](CWindowProbe& d) { d.Key(VK_ESCAPE); });
    EXPECT_EQ(Found("555"), "");
}

// M0 to M8 fill more than the eight buttons, and "same" is stored after them. The search must go
// on past the full list, because a match on the item number, even in other case, beats the UPC
// matches and opens no window.
TEST_F(FindCodeTest, PastTheEighthUpcMatchTheWalkStillFindsAnItemNumber) {
    for (int n = 0; n < 9; ++n) AddProduct("M" + std::to_string(n), [](CProduct& p) { SetFieldText(p.UPC, "SAME"); });
    AddProduct("same");
    EXPECT_EQ(Found("SAME"), "same");
    // Nine without an item number: eight buttons.
    ASSERT_TRUE(CProduct().ReadByItemNumber("same") >= 0);
    CProduct last;
    ASSERT_GE(last.ReadByItemNumber("same"), 0);
    // Discontinuing "same" takes it out of the search, which leaves the nine UPC matches. Buttons
    // 0 to 7 stand for M0 to M7, and M8 gets none.
    last.Options = kProductDiscontinued;
    ASSERT_TRUE(last.Update());
    CUiDriver driver;
    driver.OnDialog(IDD_PRODUCT_SELECT, [](CWindowProbe& d) {
        for (int k = 0; k < kProductSelectButtons; ++k) EXPECT_TRUE(d.IsVisible(IDC_PSEL_PRODUCT0 + k)) << k;
        d.Click(IDC_PSEL_PRODUCT0 + 7);
    });
    EXPECT_EQ(Found("same"), "M7");
}

// Each code has a discontinued product first and a usable one behind it. With the discontinued UPC
// match not counted, one match is left for U1 and no window is needed.
TEST_F(FindCodeTest, ADiscontinuedProductGivesWayToTheNextMatch) {
    AddProduct("abc1", [](CProduct& p) {
        p.Options = kProductDiscontinued;
        SetFieldText(p.UPC, "U1");
    });
    AddProduct("ABC1");
    AddProduct("U-first", [](CProduct& p) { SetFieldText(p.UPC, "u1"); });
    EXPECT_EQ(Found("abc1"), "ABC1") << "behind the exact item number, a case-blind one";
    EXPECT_EQ(Found("U1"), "U-first") << "the discontinued UPC match takes no place";
}

// The window opens when less than one unit is in stock: 0.5 does, 1 does not. The alternates come
// first in their own order and the product asked for comes last, so it can still be chosen.
TEST_F(FindCodeTest, AnOutOfStockProductOffersItsAlternatesAndItself) {
    const uint16_t seven = AddProduct("ALT7");
    const uint16_t nine = AddProduct("ALT9");
    AddProduct("LOW", [&](CProduct& p) {
        p.Stock = 0.5f;
        p.Alternates[0] = seven;
        p.Alternates[1] = nine;
    });
    AddProduct("ONE", [&](CProduct& p) {
        p.Stock = 1;
        p.Alternates[0] = seven;
    });
    // This screen flag is on for the whole test. TearDown clears it again.
    LocalSet.ScreenFlags = 0x80;
    CUiDriver driver;
    driver.OnDialog(IDD_PRODUCT_SELECT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PSEL_PRODUCT0).substr(0, 5), "ALT7:");
        EXPECT_EQ(d.Text(IDC_PSEL_PRODUCT0 + 1).substr(0, 5), "ALT9:");
        EXPECT_EQ(d.Text(IDC_PSEL_PRODUCT0 + 2).substr(0, 4), "LOW:");
        EXPECT_FALSE(d.IsVisible(IDC_PSEL_PRODUCT0 + 3));
        d.Click(IDC_PSEL_PRODUCT0 + 1);
    });
    EXPECT_EQ(Found("low"), "ALT9");
    driver.OnDialog(IDD_PRODUCT_SELECT, [](CWindowProbe& d) { d.Close(); });
    EXPECT_EQ(Found("low"), "LOW");  // closing keeps the product
    EXPECT_EQ(Found("one"), "ONE");   // 1 in stock: no chooser
    EXPECT_EQ(Found("low", 0, 0), "LOW");
    // Of the four lookups the first two opened a window. Enough stock, or a call without the
    // chooser, opens none.
    EXPECT_EQ(driver.DialogsShown().size(), 2u);
}

// The check digit follows the usual UPC rule for 200042001991: the digits in odd places sum to 16,
// times 3 is 48, plus 11 from the even places is 59, so the last digit must be 1. The item number
// is then the five digits after the leading 2.
TEST_F(FindCodeTest, AnEmbeddedCodeFindsTheItemItCarriesOnlyWhenWholeAndChecked) {
    AddProduct("00042");
    AddProduct("46");
    AddProduct("200042001992");
    UpcFormat = {2, 5, 4, 0, 0, 0};
    EXPECT_EQ(Found("200042001991"), "00042");
    EXPECT_EQ(Found("200042001992"), "200042001992");  // a wrong check digit: the code as it is
    EXPECT_EQ(Found("246"), "");                        // shorter than the format: not embedded
}

// Accepting the window stores a product under the unknown code, and the same lookup then answers
// it. The level is set to 3 first, to show that the lookup leaves it as it was.
TEST_F(FindCodeTest, AnUnknownCodeOpensQuickAddWithItAndTheNewProductIsFound) {
    ASSERT_EQ(0, ChangeHead([](CHead& head) { head.QuickAddWindow = 1; }));
    LocalSet.SecurityLevel = 3;
    CRecordingSoundService sounds;
    SetSoundService(&sounds);
    CUiDriver driver;
    driver.OnDialog(IDD_QUICK_ADD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_QA_ITEM), "4006381333931");
        d.Click(IDOK);
    });
    EXPECT_EQ(Found("4006381333931", 1), "4006381333931");
    // The recorder is a local object, so the program must stop pointing to it before the test
    // ends.
    SetSoundService(nullptr);
    EXPECT_EQ(LocalSet.SecurityLevel, 3);
    ASSERT_FALSE(sounds.Calls().empty());
    // Reads the file itself, not a CProduct, to check the bytes as stored. Coffee is the first
    // record of 1072 bytes, so the new product starts at offset 1072 and its number is Coffee + 1.
    const auto record = ReadBytes(Data + "Prod.tlr");
    ASSERT_EQ(record.size(), 2u * 1072);
    const uint8_t* p = record.data() + 1072;
    EXPECT_EQ(p[0], GlobalSettings.NewProductTax);
    EXPECT_EQ(p[3], 0);
    EXPECT_EQ(p[68], Coffee + 1);
    const uint8_t one[4] = {0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(std::memcmp(p + 184, one, 4), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 332), "4006381333931");
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 440), "Vare");

    driver.OnDialog(IDD_QUICK_ADD, [](CWindowProbe& d) { d.Key(VK_ESCAPE); });
    EXPECT_EQ(Found("NOPE", 1), "");
    // With quick add off and the online search on, the same unknown code takes the other path.
    ASSERT_EQ(0, ChangeHead([](CHead& head) {
        head.QuickAddWindow = 0;
        head.OnlineSearchWindow = 1;
    }));
    // The online search is not in the program: it says so and answers Cancel.
    driver.AnswerAllMessageBoxes(IDOK);
    EXPECT_EQ(Found("NOPE", 1), "");
    EXPECT_EQ(driver.MessageBoxTexts(), std::vector<std::string>{"This is not available yet."});
}

}  // namespace

namespace {

// With security on and level 0, quick add asks for a password first. Cancelling the pad must end
// the lookup with no product, no quick add window and no change of level.
TEST_F(FindCodeTest, RefusedQuickAddLeavesACleanRecordAndTheLevelAsItWas) {
    ASSERT_EQ(0, ChangeHead([](CHead& head) { head.QuickAddWindow = 1; }));
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 0;
    CUiDriver driver;
    driver.AnswerAllMessageBoxes(IDOK);
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(Found("UNKNOWN", 1), "");
    // Security lives in the shared settings, so it is switched off again here; this class's own
    // TearDown does not do it.
    LocalSet.SecurityOn = 0;
    EXPECT_EQ(LocalSet.SecurityLevel, 0);
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_PAD});  // asked, refused, nothing opened
}

}  // namespace
