/*
 * Checks how an ordered quantity is divided into shipped, backordered and ship-now parts, first on
 * a single sale line and then through the window that edits the current sale. The fixture opens a
 * new invoice with one line of 10 Coffee, and Run queues the expected question and a script of
 * user actions before it starts the window. The tests then compare three places that have to
 * agree: the sale in memory, the invoice read back from file and the product's stock. CurrentSale
 * and the sound service are global, so SetUp prepares them afresh.
 */
#include <cstdlib>
#include <filesystem>

#include "inventory/backorder.h"
#include "platform/msgbox.h"
#include "platform/scrollbar.h"
#include "platform/sound.h"
#include "resources/backorder.h"
#include "sale/sale.h"
#include "stock_fixture.h"
#include "store/invoices.h"
#include "support/ui_driver.h"

namespace {

// The picture's name carries the screen the test runs on (TILLORA_SCREEN).
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    // Cuts four characters, so the name has to end in an extension like ".png": with the screen
    // set to "small", "backorder.png" becomes "backorder_small.png".
    const std::string stem = name.substr(0, name.size() - 4);
    return std::filesystem::absolute(screen ? stem + "_" + screen + ".png" : name).string();
}

class BackorderTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        AddCoffeeAndTea();  // Coffee: product 1, stock 10
        SetSoundService(&Sounds);
        ReadInvoiceCount(InvoiceCount);
        CurrentSale.Clear();
        ASSERT_GE(CurrentSale.NewInvoice(), 0);
        AddLine(0, 1, "A100", "Coffee", 10);
    }
    void TearDown() override {
        // The service points at the fixture's own recorder, so it is taken away before that member
        // is destroyed.
        SetSoundService(nullptr);
        StockFixture::TearDown();
    }
    static void AddLine(int slot, uint16_t product, const char* item, const char* description, float qty) {
        CSaleItem& line = CurrentSale.Items[slot];
        line.Clear();
        line.Product = product;
        SetFieldText(line.ItemNumber, item);
        SetFieldText(line.Description, description);
        line.Qty = qty;
    }
    int Chords() const {
        int n = 0;
        for (const auto& call : Sounds.Calls()) n += call.What == "chord";
        return n;
    }
    // The window on the current sale: the action types into it; answer is given to the question.
    std::vector<int> Run(const std::function<void(CWindowProbe&)>& act, int answer = IDYES) {
        std::vector<int> printed;
        CUiDriver driver;
        // An answer of 0 means that no question is expected. Expectations are queued first because
        // RunBackorder does not return until the window is closed.
        if (answer != 0) driver.ExpectMessageBox("Print packing list and remove shipping items from inventory?", answer);
        driver.OnDialog(IDD_BACKORDER, act);
        RunBackorder([&](int slot) { printed.push_back(slot); });
        return printed;
    }
    static CSale StoredSale() {
        CSale stored;
        // Read from the invoice file, so a figure found here was really saved. EXPECT is used
        // since a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(stored.ReadInvoice(CurrentSale.InvoiceNumber));
        return stored;
    }
    CRecordingSoundService Sounds;
};

TEST(BackorderQuantities, TypedFiguresSplitWhatIsOutstanding) {
    struct Case {
        const char* name;
        bool backorderTyped;  // else Ship Now
        float shipped, typed;
        float backordered, shipNow;
        bool chord;
    };
    // Each line orders 10, and a typed figure is held between 0 and what is outstanding. With 6
    // shipped, 4 are left: typing 7 to ship gives 4 and no backorder, typing 1 gives 1 and moves 3
    // to backorder. Typing 12 as backorder against 10 is cut to 10 and asks for the chord, while a
    // negative figure becomes 0 silently.
    const Case kCases[] = {
        {"backorder 4", true, 0, 4, 4, 6, false},
        {"backorder past what is outstanding", true, 0, 12, 10, 0, true},
        {"negative backorder", true, 0, -2, 0, 10, false},
        {"ship 7 of the 4 left", false, 6, 7, 0, 4, false},
        {"ship 1 of 4 left", false, 6, 1, 3, 1, false},
        {"negative ship now", false, 0, -3, 10, 0, false},
    };
    for (const Case& c : kCases) {
        CSaleItem line;
        line.Clear();
        line.Qty = 10;
        line.QtyTaken = c.shipped;
        bool chord = false;
        if (c.backorderTyped)
            chord = SetBackorderQty(line, c.typed);
        else
            SetShipNowQty(line, c.typed);
        EXPECT_FLOAT_EQ(line.QtyBackordered, c.backordered) << c.name;
        EXPECT_FLOAT_EQ(ShipNowQty(line), c.shipNow) << c.name;
        EXPECT_FLOAT_EQ(line.QtyTaken, c.shipped) << c.name;
        EXPECT_EQ(chord, c.chord) << c.name;
    }
}

TEST_F(BackorderTest, ShippingInTwoPartsTakesEachPartFromStockOnceAndSavesTheSale) {
    auto printed = Run([](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Restordrer");
        EXPECT_EQ(d.Text(IDC_BO_HEAD_ORDER), "Ordre");
        EXPECT_EQ(d.Text(IDC_BO_HEAD_STOCK), "Lager");
        EXPECT_EQ(d.Text(IDC_BO_HEAD_SHIPPED), "Afsendte");
        EXPECT_EQ(d.Text(IDC_BO_HEAD_BACKORDER), "Restordrer");
        EXPECT_EQ(d.Text(IDC_BO_HEAD_SHIP), "Forsendelse");
        EXPECT_EQ(d.Text(IDC_BO_ROW_ORDER), "10.00");
        EXPECT_EQ(d.Text(IDC_BO_ROW_STOCK), "10.00");
        EXPECT_EQ(d.Text(IDC_BO_ROW_SHIP), "10.00");
        // The rows' controls have consecutive ids, so adding 1 addresses the second row.
        EXPECT_EQ(d.Text(IDC_BO_ROW_ORDER + 1), "") << "an empty line shows nothing";
        EXPECT_FALSE(d.IsEnabled(IDC_BO_ROW_BACKORDER + 1));
        d.Focus(IDC_BO_ROW_BACKORDER);
        d.SetText(IDC_BO_ROW_BACKORDER, "4");
        // Leaving the box is what takes the typed 4 over; 10 ordered less 4 leaves 6 to ship.
        d.Focus(IDC_BO_ROW_SHIP);
        EXPECT_EQ(d.Text(IDC_BO_ROW_SHIP), "6.00");
        ExpectTidyWindow(d, IDD_BACKORDER, "Backorders");
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 740);
        EXPECT_TRUE(d.SavePng(Png("backorder.png")));
        d.Click(IDOK);
    });
    EXPECT_EQ(printed, std::vector<int>{1});
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 4);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyTaken, 6);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyBackordered, 4);
    EXPECT_FLOAT_EQ(StoredSale().Items[0].QtyTaken, 6);
    EXPECT_FLOAT_EQ(StoredSale().Items[0].QtyBackordered, 4);

    Run([](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_BO_ROW_SHIP), "0.00");
        EXPECT_EQ(d.Text(IDC_BO_ROW_SHIPPED), "6.00");
        EXPECT_EQ(d.Text(IDC_BO_ROW_STOCK), "4.00");
        d.Focus(IDC_BO_ROW_BACKORDER);
        d.SetText(IDC_BO_ROW_BACKORDER, "0");
        d.Focus(IDC_BO_ROW_SHIP);
        EXPECT_EQ(d.Text(IDC_BO_ROW_SHIP), "4.00");
        d.Click(IDOK);
    });
    // The second run takes just the 4 now shipped: 4 - 4 = 0. Taking the whole 10 again would
    // leave -6.
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 0);
    EXPECT_FLOAT_EQ(StoredSale().Items[0].QtyTaken, 10);
    EXPECT_EQ(Chords(), 0);
}

TEST_F(BackorderTest, NoKeepsTheWindowAndCancelPutsTheTypedBackordersBack) {
    Run(
        [&](CWindowProbe& d) {
            d.Focus(IDC_BO_ROW_BACKORDER);
            d.SetText(IDC_BO_ROW_BACKORDER, "12");
            d.Focus(IDC_BO_ROW_SHIP);
            EXPECT_EQ(d.Text(IDC_BO_ROW_BACKORDER), "10.00");
            EXPECT_EQ(d.Text(IDC_BO_ROW_SHIP), "0.00");
            EXPECT_EQ(Chords(), 1);
            d.Click(IDOK);  // answered No
            EXPECT_TRUE(d.Exists(IDOK)) << "No keeps the window";
            // The typed figure is already in the sale while the window is open, so Cancel has to
            // put the earlier 0 back.
            EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyBackordered, 10);
            d.Click(IDCANCEL);
        },
        IDNO);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyBackordered, 0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyTaken, 0);
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 10);
}

TEST_F(BackorderTest, ARowScrolledToTheTopStoresIntoItsOwnLine) {
    for (int slot = 1; slot < 12; ++slot) AddLine(slot, 2, "B200", "Tea", 2);
    Run([](CWindowProbe& d) {
        // Position 11 brings slot 11 to the top row, so the row's own number no longer equals the
        // slot it edits.
        d.Scroll(IDC_BO_SCROLL, SB_THUMBPOSITION, 11);
        EXPECT_EQ(d.Text(IDC_BO_ROW_DESCRIPTION), "Tea");
        d.Focus(IDC_BO_ROW_SHIP);
        d.SetText(IDC_BO_ROW_SHIP, "1");
        d.Focus(IDC_BO_ROW_BACKORDER);
        EXPECT_EQ(d.Text(IDC_BO_ROW_BACKORDER), "1.00");
        d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(CurrentSale.Items[11].QtyBackordered, 1);
    EXPECT_FLOAT_EQ(CurrentSale.Items[11].QtyTaken, 1);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyTaken, 10);
    // Ten Tea lines ship 2 each and the last ships 1, so 21 leave a stock of 20 and it ends at -1.
    EXPECT_FLOAT_EQ(Stored("B200").Stock, 20 - 10 * 2 - 1);
}

TEST_F(BackorderTest, TheBoxChangesOnlyItsBitOfTheStoredSettings) {
    ASSERT_EQ(ChangeHead([](CHead& head) { head.AutoBackorderQuantities = 0; }), 0);
    const std::vector<uint8_t> before = ReadBytes(DataPath("Retail.pos"));
    Head.QtyDecimals = 3;  // in memory only: the box must not store it
    Run(
        [](CWindowProbe& d) {
            EXPECT_EQ(d.Checked(IDC_BO_AUTO), 0);
            d.Click(IDC_BO_AUTO);
            d.Click(IDCANCEL);
        },
        0);
    std::vector<uint8_t> after = ReadBytes(DataPath("Retail.pos"));
    ASSERT_EQ(after.size(), before.size());
    // The click alone stores the bit, as the window was left with Cancel. Byte 15 is then put back
    // so that the comparison covers the rest of the file, where the 3 decimals must not show up.
    EXPECT_EQ(after[15], before[15] | 0x02);
    after[15] = before[15];
    EXPECT_EQ(after, before);
}

}  // namespace
