// The panel's category and product buttons, their pages and captions, and the entry box's reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/crypto.h"
#include "platform/sound.h"
#include "register/entry.h"
#include "register/panel.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/pad.h"
#include "resources/touch.h"
#include "store/lists.h"
#include "store/stock.h"
#include "support/ui_driver.h"
#include "tender/card_rules.h"

namespace {

// Checks the functions that fill the panel's buttons from the category, department and product
// tables, then the path an entry takes from ReadEntry to the running register. The panel functions
// share globals: the button counts, page and current category steer a fill, and the fill writes
// the tables that the checks read, so a changed page shows only after the next fill. ReadEntry
// keeps a half-finished swipe in the caller's pending string between calls. The last tests type
// bursts into the open register and then look at the sale, the sounds and the leftover swipe.
constexpr int kRightFinishWithoutCashier = 54;

class PanelTest : public RegisterTest {
protected:
    // Six category buttons and 24 product buttons are the page sizes behind the numbers in the
    // tests. They are set after the base setup so that they hold when a test starts.
    void SetUp() override {
        RegisterTest::SetUp();
        CatList.Clear();
        DeptList.Clear();
        CategoryButtonCount = 6;
        ProductButtonCount = 24;
        CategoryPageStart = 0;
        ProductPage = 0;
        CurrentCategory = 0;
        CurrentDepartment = 0;
    }
    void TearDown() override {
        CatList.Clear();
        DeptList.Clear();
        RegisterTest::TearDown();
    }
    // Appends at list.Count, so the order of the calls is the order on the buttons: the entry
    // added first gets button 0.
    static void AddEntry(CListTable& list, uint8_t id, const std::string& name, const std::string& text = "") {
        const int n = list.Count++;
        list.IDs[n] = id;
        SetFieldText(list.Names[n], name);
        SetFieldText(list.Texts[n], text);
    }
    // The record is completed inside the AddProduct callback. Tests rely on products keeping the
    // order in which they were added.
    static void AddIn(const std::string& item, uint8_t category, uint8_t options = 0, uint8_t department = 0) {
        AddProduct(item, [&](CProduct& p) {
            p.Category = category;
            p.Department = department;
            p.Options = options;
            p.Prices[0] = 1.0f;
        });
    }
    // Receives the category captions from FillCategoryTables; product captions go to the global
    // ProductButtonCaptions instead.
    std::string Captions[kPanelButtons];
};

TEST_F(PanelTest, CategoryPagesMoveByTheButtonsAndStopAtTheEnds) {
    for (uint8_t id = 1; id <= 8; ++id) {
        AddEntry(CatList, id, "Cat " + std::to_string(id));
        AddIn("P" + std::to_string(id), id);
    }
    // No product uses category 9, so it takes no button and CategoryTotal stays 8.
    AddEntry(CatList, 9, "Unused");
    FillCategoryTables(Captions);
    EXPECT_EQ(CategoryTotal, 8);
    EXPECT_EQ(Captions[0], "Cat 1");
    EXPECT_EQ(CategoryButtonIds[5], 6);
    EXPECT_TRUE(CategoryPagesEnabled());
    PageNextCategories();
    // A step does not go to 6. With 8 used categories and 6 buttons the farthest start is 8 - 6 =
    // 2, which keeps the last page full with "Cat 3" to "Cat 8".
    EXPECT_EQ(CategoryPageStart, 2);
    FillCategoryTables(Captions);
    EXPECT_EQ(Captions[0], "Cat 3");
    EXPECT_EQ(Captions[5], "Cat 8");
    PageNextCategories();
    EXPECT_EQ(CategoryPageStart, 2);
    // From 2, a whole page back would be -4; the start stops at 0.
    PagePrevCategories();
    EXPECT_EQ(CategoryPageStart, 0);
    PagePrevCategories();
    EXPECT_EQ(CategoryPageStart, 0);

    // Six categories fit on six buttons, so there is nothing to page through.
    CategoryTotal = 6;
    EXPECT_FALSE(CategoryPagesEnabled());
}

TEST_F(PanelTest, HiddenProductsCountForTheCategoryButNotOnTheButtons) {
    AddEntry(CatList, 4, "Hidden only");
    // The product still marks its category as used, while its button stays empty below.
    AddIn("H1", 4, kProductNoSearch | 0x04);  // another option bit besides the hidden one
    EXPECT_TRUE(IsCategoryUsed(4, 0));
    EXPECT_FALSE(IsCategoryUsed(5, 0));
    CurrentCategory = 4;
    FillProductTables();
    EXPECT_EQ(ProductButtonItems[0][0], 0);

    // With department buttons on, the second argument counts as well: H1 has department 0, so
    // category 4 is unused in department 2 until H2 is added.
    Head.ShowDepartmentButtons = 1;
    EXPECT_FALSE(IsCategoryUsed(4, 2));
    AddIn("H2", 4, 0, 2);
    EXPECT_TRUE(IsCategoryUsed(4, 2));
}

TEST_F(PanelTest, ProductPagesWrapToTheFirstAndNeverShowAnEmptyPage) {
    // Thirty products at 24 a page leave Q24 to Q29 for page 1, and its seventh button gets an
    // empty item.
    for (int n = 0; n < 30; ++n) AddIn("Q" + std::to_string(n), 7);
    CurrentCategory = 7;
    FillProductTables();
    EXPECT_STREQ(ProductButtonItems[0], "Q0");
    EXPECT_STREQ(ProductButtonItems[23], "Q23");
    ProductPage = 1;
    FillProductTables();
    EXPECT_STREQ(ProductButtonItems[0], "Q24");
    EXPECT_STREQ(ProductButtonItems[5], "Q29");
    EXPECT_EQ(ProductButtonItems[6][0], 0);
    // Page 2 would start at product 48 of 30. The fill itself sets ProductPage back to 0 and shows
    // the first page, so callers may simply count the page up.
    ProductPage = 2;
    FillProductTables();
    EXPECT_EQ(ProductPage, 0);
    EXPECT_STREQ(ProductButtonItems[0], "Q0");

    CategoryButtonCount = 0;  // no category buttons: every product, 30 a page
    ProductButtonCount = 30;
    FillProductTables();
    EXPECT_STREQ(ProductButtonItems[0], "C100");  // the coffee shop's three come first
    // Three products come before Q0, so button 29 holds Q(29 - 3) = Q26, although CurrentCategory
    // is still 7.
    EXPECT_STREQ(ProductButtonItems[29], "Q26");
}

TEST_F(PanelTest, CaptionsBreakAtCommasAndKeepTheirLength) {
    // A comma and the space after it become a line break, a zero price is left off, and PriceOnly
    // drops the description.
    struct Case { const char* Description; float Price; bool PriceOnly; std::string Caption; };
    const Case kCases[] = {
        {"Coffee, dark roast", 4.99f, false, "Coffee\r\ndark roast 4.99"},
        {"Mug", 0.0f, false, "Mug"},
        {"Mug", 8.5f, true, "8.50"},
        {"Mug", 8.5f, false, "Mug 8.50"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ProductButtonCaption(c.Description, c.Price, c.PriceOnly), c.Caption) << c.Description;
    // Seventy characters plus " 1.00" would make 75, so the caption is cut to the limit.
    EXPECT_EQ(ProductButtonCaption(std::string(70, 'x'), 1.0f, false).size(), kProductCaptionMax);
}

TEST_F(PanelTest, APictureThatLoadsShowsThePriceOneThatDoesNotFallsBack) {
    std::filesystem::create_directories(LocalSet.GetFileName("Picture"));
    {
        // A real picture is written in its own scope, so the bitmap and its screen context are
        // gone before the panel loads the file.
        CDC screen;
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 40, 30);
        ASSERT_TRUE(bitmap.SaveFile(LocalSet.GetFileName("Picture") + "mug.jpg", "JPG"));
    }
    { std::ofstream(LocalSet.GetFileName("Picture") + "bad.jpg") << "not a picture"; }
    Head.ShowProductPictures = 1;
    Head.FullProductDescription = 0;
    // The three products land on product buttons 0, 1 and 2 in this order, which the checks below
    // index by.
    for (const char* picture : {"mug.jpg", "bad.jpg", "../mug.jpg"})
        AddProduct(std::string("M-") + picture, [&](CProduct& p) {
            SetFieldText(p.Description, "Mug");
            SetFieldText(p.Picture, picture);
            p.Prices[0] = 8.5f;
            p.Category = 3;
        });
    CurrentCategory = 3;
    FillProductTables();
    EXPECT_EQ(ProductButtonCaptions[0], "8.50");
    EXPECT_EQ(ProductButtonPictures[0], "mug.jpg");
    // PanelPicture numbers the whole panel, category buttons first, so product button k is
    // CategoryButtonCount + k.
    EXPECT_NE(PanelPicture(CategoryButtonCount + 0), nullptr);
    for (int k : {1, 2}) {  // unreadable, or no bare name
        EXPECT_EQ(ProductButtonCaptions[k], "Mug 8.50");
        EXPECT_EQ(ProductButtonPictures[k], "");
        EXPECT_EQ(PanelPicture(CategoryButtonCount + k), nullptr);
    }
}

TEST(EnlargedCopy, GrowsByAThirdOnEachSide) {
    // The rectangle is 99 by 97. Whole-number thirds are 33 and 32, so 216 - 33 = 183, 69 - 32 =
    // 37, 315 + 33 = 348 and 166 + 32 = 198.
    EXPECT_EQ(EnlargedRect(CRect(216, 69, 315, 166)), CRect(183, 37, 348, 198));
}

TEST(EntryReads, FramingCharactersDecideWhatTheTextIs) {
    const std::string t1 = "%B4111111111111111^DOE/JOHN ^25121010000000000000?";
    const std::string t2 = ";4111111111111111=25121010000000000?";
    const std::string licence = "%CAANYTOWN^DOE$JOHN$^123 MAIN ST^?;6360100123456789=2512198001010?";
    std::string pending;
    EXPECT_EQ(CountChar("", '^'), 0);
    EXPECT_EQ(CountChar(t1, '^'), 2);

    CEntryDecision d = ReadEntry(t1 + t2, pending, true, true);
    EXPECT_EQ(d.Kind, CEntryKind::Card);
    EXPECT_EQ(d.Read, t1 + t2);
    // Track 1 alone is no card yet: it is held in pending, and the next read of track 2 is joined
    // to it and empties pending.
    EXPECT_EQ(ReadEntry(t1, pending, true, true).Kind, CEntryKind::Nothing);
    EXPECT_EQ(pending, t1);
    d = ReadEntry(t2, pending, true, true);
    EXPECT_EQ(d.Kind, CEntryKind::Card);
    EXPECT_EQ(d.Read, t1 + t2);
    EXPECT_EQ(pending, "");
    EXPECT_EQ(ReadEntry(t2, pending, true, true).Read, t2);  // a reader of track 2 only

    EXPECT_EQ(ReadEntry(licence, pending, true, true).Kind, CEntryKind::Licence);
    const size_t split = licence.find(';');
    // A licence read in two parts is held and joined the same way, but keeps its own kind.
    EXPECT_EQ(ReadEntry(licence.substr(0, split), pending, true, true).Kind, CEntryKind::Nothing);
    d = ReadEntry(licence.substr(split), pending, true, true);
    EXPECT_EQ(d.Kind, CEntryKind::Licence);
    EXPECT_EQ(d.Read, licence);

    // A click between the parts drops the first; without card reads a swipe is never a code.
    ReadEntry(t1, pending, true, true);
    EXPECT_EQ(ReadEntry("", pending, true, true).Kind, CEntryKind::Nothing);
    EXPECT_EQ(pending, "");
    // With card reads off, track 1 alone is refused at once instead of being held for a second
    // part.
    for (const std::string& swipe : {t1 + t2, t1, t2})
        EXPECT_EQ(ReadEntry(swipe, pending, true, false).Kind, CEntryKind::CardRefused) << swipe;

    // Tabs and line ends are dropped wherever they stand, even inside the code; an entry made up
    // of nothing else is Nothing.
    d = ReadEntry("COF-\t250\r\n", pending, true, true);
    EXPECT_EQ(d.Kind, CEntryKind::Item);
    EXPECT_EQ(d.Read, "COF-250");
    EXPECT_EQ(ReadEntry("\r\n\t", pending, true, true).Kind, CEntryKind::Nothing);
}

class EntryBoxTest : public PanelTest {
protected:
    // The sale is opened by hand under number 41, so a scan has a sale to go into.
    void SetUp() override {
        PanelTest::SetUp();
        SetSoundService(&Sounds);
        LocalSet.SecurityOn = 0;
        AddProduct("COF-250", [](CProduct& p) {
            SetFieldText(p.Description, "Coffee, dark roast");
            SetFieldText(p.UPC, "012345678905");
            p.Prices[0] = 4.99f;
            p.Stock = 100;
        });
        CurrentSale.Clear();
        CurrentSale.InvoiceNumber = 41;
        CurrentSale.Open = 1;
    }
    // The recorder is a member of the fixture, so the service must let go of it before the fixture
    // is destroyed.
    void TearDown() override {
        SetSoundService(nullptr);
        RegisterOpen = 0;
        PanelTest::TearDown();
    }
    void Run(const std::function<void(CWindowProbe&)>& action) { RunRegister(Driver, action); }
    int Count(const char* what) const {
        int n = 0;
        for (const auto& call : Sounds.Calls()) n += call.What == what;
        return n;
    }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

TEST_F(EntryBoxTest, ABurstOfTwoScansGivesOneLineOfTwo) {
    Run([&](CWindowProbe& d) {
        // Both codes arrive in one burst, so what follows the first Enter has to become an entry
        // of its own.
        d.TypeBurst("012345678905\r012345678905\r");
        EXPECT_EQ(d.Text(IDC_TOUCH_ENTRY), "");
        d.TypeBurst("COF-250\r");
        d.TypeBurst("NOPE\r");
    });
    // Two scans of the UPC and one typed item number add up to 3 on the same line; "NOPE" adds
    // nothing and accounts for the chord.
    EXPECT_EQ(CurrentSale.Items[0].Qty, 3.0f);
    EXPECT_EQ(SelectedLine, 0);
    EXPECT_EQ(CurrentSale.Flags & kSaleWaiting, 0);
    EXPECT_GE(Count("Ding"), 3);
    EXPECT_GE(Count("chord"), 1);
}

TEST_F(EntryBoxTest, ASwipeFinishesTheSaleWithTheReadAndLeavesNothingBehind) {
    Head.CheckCreditCards = 1;
    // The finish asks its right first, with the read in hand: the pad is told no each time.
    Head.RightLevels[kRightFinishWithoutCashier] = 5;
    LocalSet.SecurityOn = 1;
    std::vector<std::string> seen;
    // One pad answer is queued for each expected card. The read is noted while the pad is open
    // because SwipedCardText is empty again afterwards.
    for (int i = 0; i < 3; ++i)
        Driver.OnDialog(IDD_PAD, [&](CWindowProbe& pad) {
            seen.push_back(SwipedCardText);
            pad.Click(IDCANCEL);
        });
    const std::string t1 = "%B4111111111111111^DOE/JOHN ^25121010000000000000?";
    const std::string t2 = ";4111111111111111=25121010000000000?";
    Run([&](CWindowProbe& d) {
        // Each pad leaves the register inactive offscreen: a click into the entry box brings it back.
        d.TypeBurst(t1 + t2 + "\r");
        d.Focus(IDC_TOUCH_ENTRY);
        // Two Enters but one pad: the first only holds track 1, the second completes the swipe.
        d.TypeBurst(t1 + "\r" + t2 + "\r");
        d.Focus(IDC_TOUCH_ENTRY);
        d.TypeBurst(t2 + "\r");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{t1 + t2, t1 + t2, t2}));
    EXPECT_TRUE(SwipedCardText.empty());
    EXPECT_TRUE(Register.PendingSwipe.empty());

    // With card checking off the swipe is refused: no fourth pad opens, and the text is not tried
    // as an item either.
    Head.CheckCreditCards = 0;
    Run([&](CWindowProbe& d) { d.TypeBurst(t1 + t2 + "\r"); });
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(CurrentSale.Items[0].Product, 0);  // nothing was looked up
}

}  // namespace
