/*
 * Drives the store inventory window through a UI driver and checks how stores' text files become
 * columns and products. Each test writes files for chosen stores, registers what the dialog and
 * message box must show, then calls RunStoreInventory, which runs those checks while the window is
 * up. Afterwards the tests look at the product index, because reading a file can also add
 * products. The fixture supplies two products, Coffee and Tea, and names stores 1, 2 and 5.
 */
#include <cstdlib>
#include <filesystem>

#include "inventory/store_inventory.h"
#include "remote/paths.h"
#include "resources/store_inventory.h"
#include "stock_fixture.h"
#include "support/ui_driver.h"

namespace {

// The picture's name carries the screen the test runs on (TILLORA_SCREEN).
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    // Cuts the four characters of ".png", so the name must end in it: with the screen "small",
    // "a.png" becomes "a_small.png".
    const std::string stem = name.substr(0, name.size() - 4);
    return std::filesystem::absolute(screen ? stem + "_" + screen + ".png" : name).string();
}

const char kVejle[] =
    "version 3\r\ncheck 1\r\ndate 14-03-2026\r\ncount 2\r\nPS A100\r\nD Coffee\r\nP 4.99\r\nQ 12\r\nPE\r\n"
    "PS X900\r\nD Espresso cup\r\nP 25\r\nQ 3.5\r\nPE\r\n";

class StoreInventoryTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        AddCoffeeAndTea();
        std::filesystem::create_directories(RemoteLocalPath(""));
        // The gap at 3 and 4 is needed: the column test uses store 3 as a number without a name.
        for (auto [store, name] : {std::pair{1, "Aarhus"}, {2, "Odense"}, {5, "Vejle"}})
            SetFieldText(Head.StoreNames[store], name);
    }
    static void WriteStore(int store, const std::string& text) { WriteText(InventoryFileLocal(static_cast<uint8_t>(store)), text); }
    CUiDriver Driver;
};

TEST_F(StoreInventoryTest, TheChosenStoresGetTheirColumnsInOrder) {
    EXPECT_EQ(InventoryColumnStores("ALL"), (std::vector<uint8_t>{1, 2, 5}));
    EXPECT_EQ(InventoryColumnStores(",5,1,"), (std::vector<uint8_t>{5, 1}));
    EXPECT_EQ(InventoryColumnStores(",5,,3,261,"), (std::vector<uint8_t>{5, 5})) << "261 is store 5; 3 has no name";
    // Unlike the columns, the list of stores to read keeps store 3 although it has no name.
    EXPECT_EQ(InventoryReadStores(",5,3,"), (std::vector<uint8_t>{5, 3}));
    SetFieldText(Head.StoreNames[0], "Head office");
    EXPECT_EQ(InventoryColumnStores("all"), (std::vector<uint8_t>{0, 1, 2, 5}));
    EXPECT_EQ(InventoryReadStores("all"), (std::vector<uint8_t>{1, 2, 5})) << "store 0 is never read";
}

TEST_F(StoreInventoryTest, QuantitiesGoUnderTheirStoreAndUnknownProductsAreAddedOnce) {
    WriteStore(5, kVejle);
    // B200 has neither a description nor a closing PE, yet its quantity must still count when the
    // file ends.
    WriteStore(1, "PS X900\r\nD Espresso cup\r\nP 25\r\nQ 7\r\nPE\r\nPS B200\nQ 2\n");
    Driver.OnDialog(IDD_STORE_INVENTORY, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Inventory");
        ASSERT_EQ(d.RowCount(IDC_INV_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 0, 0), "Coffee");
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 0, 3), "12.00");
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 0, 1), "");
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 1, 0), "Tea");
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 1, 1), "2.00") << "lines may end in LF alone";
        // A product first met in this reading is listed by its code; the second reading below
        // finds it stored and shows its description.
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 2, 0), "X900");
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 2, 1), "7.00");
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 2, 3), "3.50");
        ExpectTidyWindow(d, IDD_STORE_INVENTORY, "Inventory");
        EXPECT_TRUE(d.SavePng(Png("store_inventory.png")));
        d.Click(IDOK);
    });
    RunStoreInventory("ALL");
    const CProduct cup = Stored("X900");
    EXPECT_EQ(FieldText(cup.Description), "Espresso cup");
    EXPECT_FLOAT_EQ(cup.Prices[0], 25.00f);
    EXPECT_EQ(cup.TaxID, 1);
    EXPECT_EQ(ProductIndex.Count, 3) << "made once";

    // Read again: nothing is made twice.
    Driver.OnDialog(IDD_STORE_INVENTORY, [](CWindowProbe& d) {
        EXPECT_EQ(d.RowCount(IDC_INV_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 2, 0), "Espresso cup");
        d.Click(IDOK);
    });
    RunStoreInventory(",5,1,");
    EXPECT_EQ(ProductIndex.Count, 3);
}

TEST_F(StoreInventoryTest, BadProductsAndLinesAreLeftOutAndToldOnce) {
    // Four blocks are bad: a code of 18 characters, a description of 50, a price and a quantity
    // that are no numbers. Only Y3 is added, so the count goes from 2 to 3.
    WriteStore(2, "PS " + std::string(18, 'L') + "\r\nQ 1\r\nPE\r\nPS Y1\r\nD " + std::string(50, 'd') +
                      "\r\nPE\r\nPS Y2\r\nP cheap\r\nPE\r\nPS A100\r\nQ lots\r\nPE\r\nPS Y3\r\nQ 4\r\nPE\r\n");
    Driver.ExpectMessageBox(kStoreLinesSkipped, IDOK);
    Driver.OnDialog(IDD_STORE_INVENTORY, [](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_INV_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 0, 2), "") << "Coffee's bad quantity";
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 2, 0), "Y3");
        EXPECT_EQ(d.RowText(IDC_INV_LIST, 2, 2), "4.00");
        d.Click(IDOK);
    });
    RunStoreInventory("ALL");
    // Four faults in one file still give a single message.
    EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(ProductIndex.Count, 3);
}

}  // namespace
