// The choice and warning windows of ringing up: Select Price and the stock warning.
#include <gtest/gtest.h>

#include "platform/dc.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "products/stock_warn.h"
#include "resources/price_select.h"
#include "resources/stock_warn.h"
#include "ringup_support.h"
#include "sale/price_select.h"

namespace {

using PriceSelectTest = RingUpTest;
using StockWarnTest = RingUpTest;

// The handler is registered before DoModal because it runs while the modal window is up; what it
// chose can be checked only after DoModal returns.
TEST_F(PriceSelectTest, OnlyPricedLevelsShowAndThePressedButtonChooses) {
    CProduct product;
    const float prices[6] = {5.00f, 0, 4.50f, 0, 0, 0};
    std::copy(std::begin(prices), std::end(prices), product.Prices);
    CPriceSelectDlg choose;
    choose.PriceProduct = product;
    CUiDriver driver;
    driver.OnDialog(IDD_PRICE_SELECT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Price");
        // Button ids run on from IDC_PS_PRICE0, so k is both the id offset and the price level.
        // With prices 5.00, 0, 4.50, 0, 0, 0 the levels 0 and 2 show.
        for (int k = 0; k < kPriceSelectButtons; ++k) EXPECT_EQ(d.IsVisible(IDC_PS_PRICE0 + k), k == 0 || k == 2) << k;
        EXPECT_EQ(d.Text(IDC_PS_PRICE0), "Retail, $5.00");
        EXPECT_EQ(d.Text(IDC_PS_PRICE0 + 2), "Employee, $4.50");
        // The second shown button sits right below the first.
        EXPECT_LT(d.ControlRect(IDC_PS_PRICE0 + 2).top, d.ControlRect(IDC_PS_PRICE0).bottom + 20);
        EXPECT_TRUE(d.SavePng(Png("price_select.png")));
        d.Focus(IDC_PS_PRICE0);  // a touch need not move the focus
        d.Click(IDC_PS_PRICE0 + 2);
    });
    EXPECT_EQ(choose.DoModal(), IDOK);
    // The result is the index into Prices, not the position among the visible buttons, which would
    // be 1.
    EXPECT_EQ(choose.ChosenLevel, 2);
}

TEST_F(PriceSelectTest, AProductWithoutPricesStillOffersTheFirst) {
    // No product is handed over here, so the dialog works on its default one. Level 0 stays on
    // offer, which leaves a button to press.
    CPriceSelectDlg choose;
    CUiDriver driver;
    driver.OnDialog(IDD_PRICE_SELECT, [](CWindowProbe& d) {
        EXPECT_TRUE(d.IsVisible(IDC_PS_PRICE0));
        for (int k = 1; k < kPriceSelectButtons; ++k) EXPECT_FALSE(d.IsVisible(IDC_PS_PRICE0 + k));
        d.Click(IDC_PS_PRICE0);
    });
    EXPECT_EQ(choose.DoModal(), IDOK);
    EXPECT_EQ(choose.ChosenLevel, 0);
}

// The steps build on each other: stock 1 is used up by the first add, the second add warns, and
// the ticked box must then silence the third.
TEST_F(StockWarnTest, SellingPastTheStockWarnsInRedAndTheBoxTurnsItOffForTheStore) {
    ChangeStored(Coffee, [](CProduct& p) { p.Stock = 1; });
    EXPECT_EQ(ChangeHead([](CHead& head) { head.OutOfStockWarning = 1; }), 0);
    ASSERT_EQ(Add("A100"), 0);  // one of one: no warning

    CRecordingSoundService sounds;
    // The recorder is a local, so the service is set back to null before it goes out of scope.
    SetSoundService(&sounds);
    CUiDriver driver;
    driver.OnDialog(IDD_STOCK_WARN, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Stock Warning");
        // "Lager" comes from the stored Danish terms, while 1.00 follows the en_US locale. The
        // figure is the stored stock, not reduced by the unit already on the sale.
        EXPECT_EQ(d.Text(IDC_SW_MESSAGE), "Coffee\nLager: 1.00");
        const std::string png = Png("stock_warn.png");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap shot;
        ASSERT_TRUE(shot.LoadFile(png));
        const CRect text = d.ControlRect(IDC_SW_MESSAGE);
        // The saved picture is searched for one pixel of exactly this red. Smoothed letter edges
        // may differ in colour, so a single full match is enough.
        bool red = false;
        for (int x = text.left; x < text.right && !red; ++x)
            for (int y = text.top; y < text.bottom && !red; ++y) red = shot.GetPixel(x, y) == RGB(220, 0, 0);
        EXPECT_TRUE(red);
        d.Check(IDC_SW_DONT_SHOW);
        d.Click(IDOK);
    });
    ASSERT_EQ(Add("A100"), 0);
    SetSoundService(nullptr);
    std::vector<int> tones;
    for (const auto& call : sounds.Calls())
        if (call.What == "Beep" && call.Milliseconds == 200) tones.push_back(call.Frequency);
    // Two low-high pairs of 200 ms each; the filter above keeps other sounds out of the
    // comparison.
    EXPECT_EQ(tones, (std::vector<int>{100, 400, 100, 400}));
    // The warned add still goes through and joins the existing line: 1 + 1 = 2.
    EXPECT_FLOAT_EQ(Line(0).Qty, 2);
    EXPECT_EQ(Head.OutOfStockWarning, 0);
    // Reads the store's file itself, since Head alone would show only that the setting changed in
    // memory.
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos")).at(10) & 0x20, 0);

    // Off: no more warnings.
    EXPECT_EQ(Add("A100"), 0);
    EXPECT_EQ(driver.DialogsShown().size(), 1u);

    // Another register still holds the setting it loaded and warns until it loads the store's.
    Head.OutOfStockWarning = 1;
    // This handler presses OK without ticking the box, so the setting in memory stays on until
    // Head.Load brings back the stored 0.
    driver.OnDialog(IDD_STOCK_WARN, [](CWindowProbe& d) { d.Click(IDOK); });
    EXPECT_EQ(Add("A100"), 0);
    EXPECT_EQ(driver.DialogsShown().size(), 2u);
    ASSERT_EQ(Head.Load(), 0);
    EXPECT_EQ(Add("A100"), 0);
    EXPECT_EQ(driver.DialogsShown().size(), 2u);
}

// The warning's words are 14 points of the register's screen font (Arial without one); a
// muted register shows it without the beeps.
TEST_F(StockWarnTest, TheWarningTakesTheScreenFontAndAMutedRegisterDoesNotBeep) {
    // With no stock at all, the first unit already warns in each round below.
    ChangeStored(Coffee, [](CProduct& p) { p.Stock = 0; });
    EXPECT_EQ(ChangeHead([](CHead& head) { head.OutOfStockWarning = 1; }), 0);
    // LocalSet is shared by the tests and TearDown leaves ListFlags alone, so the old value is
    // kept and put back at the end.
    const uint8_t flags = LocalSet.ListFlags;
    LocalSet.ListFlags |= kListMuteSound;
    struct Case { const char* ScreenFont; const char* Face; };
    for (const Case& c : {Case{"Courier New", "Courier New"}, Case{"", "Arial"}}) {
        SetFieldText(LocalSet.ScreenFont, c.ScreenFont);
        CRecordingSoundService sounds;
        SetSoundService(&sounds);
        CUiDriver driver;
        driver.OnDialog(IDD_STOCK_WARN, [&](CWindowProbe& d) {
            for (int id : {IDC_SW_BANNER, IDC_SW_MESSAGE}) {
                LOGFONT log{};
                ASSERT_NE(d.Window()->GetDlgItem(id)->GetFont(), nullptr);
                d.Window()->GetDlgItem(id)->GetFont()->GetLogFont(&log);
                EXPECT_EQ(std::string(log.lfFaceName), c.Face) << id;
                // A negative height asks for the character height in pixels. At 96 dpi, 14 points
                // give 14 x 96 / 72 = 18.67, rounded to -19.
                EXPECT_EQ(log.lfHeight, -MulDiv(14, GetScreenDpiY(), 72)) << id;
                EXPECT_EQ(log.lfWeight, FW_NORMAL) << id;
            }
            d.Click(IDOK);
        });
        ASSERT_EQ(Add("A100"), 0);
        SetSoundService(nullptr);
        EXPECT_EQ(driver.DialogsShown().size(), 1u) << c.Face;
        for (const auto& call : sounds.Calls()) EXPECT_NE(call.What, "Beep") << c.Face;
        // A new sale gives the next font a first line of its own instead of adding to this one.
        Sale = std::make_unique<CSale>();
    }
    LocalSet.ListFlags = flags;
    SetFieldText(LocalSet.ScreenFont, "");
}

// This test has no fixture, so it sets the locale and saves and restores the shared term table
// itself. An empty description keeps its line break, and negative stock keeps its sign.
TEST(StockWarning, TheMessageNamesTheProductAndItsStock) {
    struct Case { const char* Description; float Stock; const char* Text; };
    const Case kCases[] = {
        {"Coffee", 1, "Coffee\nStock: 1.00"},
        {"", 3, "\nStock: 3.00"},
        {"Tea", -2, "Tea\nStock: -2.00"},
    };
    SetUserLocale("en_US");
    CTermTable saved = TermTable;
    TermTable.SetTerm(20, "Stock");
    for (const auto& c : kCases) EXPECT_EQ(StockWarningText(c.Description, c.Stock), c.Text);
    TermTable = saved;
    SetUserLocale("");
}

}  // namespace
