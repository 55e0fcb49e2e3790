/*
 * Each test fills a store with sales, payments or products, has one report file written to the
 * Remote folder, and compares its whole text. The expected texts therefore fix the order of lines,
 * the number of decimals and the line ends as well as the sums. The clock stands at 14:15:30 on
 * December 26, 2026, which decides what counts as today.
 */
#include "storereports/report_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../remote/remote_fixture.h"
#include "remote/paths.h"
#include "store/products.h"

namespace fs = std::filesystem;

namespace {

class ReportFilesTest : public RemoteStoreTest {
protected:
    void SetUp() override {
        RemoteStoreTest::SetUp();
        // The report writers need this folder to be there already.
        fs::create_directories(Root + "Remote");
        SetUserLocale("de_DE");  // the files read the same whatever the sender's locale
    }
};

// Only the sales of 10 and 11 o'clock count: cost 4 + 12.5 = 16.5, subtotal 30, tax 2.4, handling
// 2, and profit 30 - 16.5 = 13.5. The total is 34.4 but prints as 34.400002 because it is a float
// written with six decimals.
TEST_F(ReportFilesTest, TheTodaysFileSumsTodaysFinishedSalesOnly) {
    AddSale({.When = At(26, 9, 2025), .Subtotal = 99, .Cost = 1});  // the same day of last year
    AddSale({.When = At(25, 16), .Subtotal = 50, .Cost = 1});
    AddSale({.When = At(26, 10), .Subtotal = 10, .Tax = 0.8f, .Cost = 4});
    AddSale({.When = At(26, 11), .Subtotal = 20, .Tax = 1.6f, .Handling = 2, .Cost = 12.5f});
    AddSale({.When = At(26, 12), .Subtotal = 7, .Cost = 1, .Open = true});
    ASSERT_TRUE(WriteTodaySalesFile());
    EXPECT_EQ(ReadText(RemoteFile("QReport3.txt")),
              "time 12/26/26 14:15:30\r\ncost 16.500000\r\ncount 2\r\nsubtotal 30.000000\r\ntax 2.400000\r\n"
              "handling 2.000000\r\ntotal 34.400002\r\nprofit 13.500000\r\nEmpCost 0.00\r\n");
}

// Today's sale was added first and has 101 sales of another day after it, so the scan gives up
// before reaching it. The file then has no sums at all, just the time and EmpCost.
TEST_F(ReportFilesTest, TheTodaysScanStopsAfter101SalesOfOtherDays) {
    AddSale({.When = At(26, 8), .Subtotal = 5});
    for (int n = 0; n < 101; ++n) AddSale({.When = At(25, 8), .Subtotal = 1});
    ASSERT_TRUE(WriteTodaySalesFile());
    EXPECT_EQ(ReadText(RemoteFile("QReport3.txt")), "time 12/26/26 14:15:30\r\nEmpCost 0.00\r\n");
}

// Each line has one figure for each day from the 24th to the 26th, so the 25th, without sales,
// still takes its place as a zero.
TEST_F(ReportFilesTest, TheDailyFileHasAFigurePerDayFromTheFirstSales) {
    AddSale({.When = At(24, 10), .Subtotal = 10, .Tax = 0.8f, .Cost = 4});
    AddPayment(At(24, 10), kPayCash, 10.8f, 1);  // a cash tip is not counted
    CSale lines;
    lines.Items[0].Product = 1;
    SetFieldText(lines.Items[0].ItemNumber, "MUG");
    lines.Items[0].Qty = 1;
    lines.Items[0].Price = 25;
    // A price of 25 less 20 percent gives the amount of 20, and the difference of 5.00 is what the
    // discount line shows for the 26th.
    lines.Items[0].Discount = 20;
    lines.Items[0].Amount = 20;
    SetFieldText(lines.Items[1].ItemNumber, "GIFT");
    lines.Items[1].Product = 2;
    // This line of Kind 9 has no amount and must leave both the discount and the giftcard figures
    // unchanged.
    lines.Items[1].Kind = 9;
    lines.Items[1].Amount = 0;
    AddSale({.When = At(26, 11), .Subtotal = 20, .Tax = 1.6f, .Cost = 7.25f, .Customers = 2}, &lines);
    // The tip on a card payment does count: 21.60 goes to cc and 3.00 to tips.
    AddPayment(At(26, 11), kPayVisa, 21.6f, 3);
    AddPayment(At(26, 11), kPayTerms, 50);        // counted nowhere
    AddPayment(At(27, 11), kPayCash, 40);         // after the last day
    AddSale({.When = At(26, 12), .Voided = true});
    // The 9.00 of an open sale stays out of the subtotal, which remains 20.00.
    AddSale({.When = At(26, 13), .Subtotal = 9, .Open = true});
    ASSERT_TRUE(WriteDailySalesFile());
    EXPECT_EQ(ReadText(RemoteFile("DReport3.txt")),
              "time 12/26/26 14:15:30\r\n"
              "start 12/24/26\r\n"
              "cost ,4.00,0.00,7.25,\r\n"
              "count ,1,0,2,\r\n"
              "customers ,1,0,3,\r\n"
              "voided ,0,0,1,\r\n"
              "subtotal ,10.00,0.00,20.00,\r\n"
              "tax ,0.80,0.00,1.60,\r\n"
              "handling ,0.00,0.00,0.00,\r\n"
              "total ,10.80,0.00,21.60,\r\n"
              "profit ,6.00,0.00,12.75,\r\n"
              "discount ,0.00,0.00,5.00,\r\n"
              "giftcard ,0.00,0.00,0.00,\r\n"
              "EmpCost ,0.00,0.00,0.00,\r\n"
              "cash ,10.80,0.00,0.00,\r\n"
              "cc ,0.00,0.00,21.60,\r\n"
              "tips ,0.00,0.00,3.00,\r\n"
              "misc ,0.00,0.00,0.00,\r\n");
}

TEST_F(ReportFilesTest, TheInventoryFileListsTheProductIndex) {
    // Before any products are loaded the file ends after its date, without even a count line.
    ASSERT_TRUE(WriteInventoryFile());
    EXPECT_EQ(ReadText(RemoteFile("Inventory3.txt")), "version 1\r\ncheck 1\r\ndate 12/26/26 14:15:30\r\n");
    Head.ProductCapacity = 100;
    ASSERT_EQ(Head.Save(), 0);
    ASSERT_EQ(LoadProducts(), "");
    // A1 has every value, while B7 has an empty description, no price and no stock. The D, P and Q
    // lines are left out for B7, so only its PS and PE lines remain.
    for (const auto& [item, price] : {std::pair{"A1", 12.5f}, std::pair{"B7", 0.0f}}) {
        CProduct product;
        SetFieldText(product.ItemNumber, item);
        SetFieldText(product.Description, std::string(item) == "A1" ? "Mug" : "");
        product.Prices[0] = price;
        product.Stock = std::string(item) == "A1" ? 4 : 0;
        ASSERT_TRUE(product.Add());
    }
    ASSERT_TRUE(WriteInventoryFile());
    EXPECT_EQ(ReadText(RemoteFile("Inventory3.txt")),
              "version 1\r\ncheck 1\r\ndate 12/26/26 14:15:30\r\ncount 2\r\n"
              "PS A1\r\nD Mug\r\nP 12.500000\r\nQ 4.000000\r\nPE 1\r\n"
              "PS B7\r\nPE 1\r\n");
}

TEST_F(ReportFilesTest, AFileThatCannotTakeItsPlaceFailsAndLeavesNothingBehind) {
    // A folder with something in it stands where the file goes.
    fs::create_directories(RemoteFile("QReport3.txt"));
    // The file inside matters because an empty folder could simply be removed to make room.
    WriteText(RemoteFile("QReport3.txt/inside"), "x");
    std::string failure;
    EXPECT_FALSE(WriteTodaySalesFile(&failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(ReadText(RemoteFile("QReport3.txt/inside")), "x");
    // Temporary files have ".~" in their names, so finding none shows that the failed write
    // cleaned up after itself.
    for (const auto& entry : fs::directory_iterator(Root + "Remote"))
        EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << "no temporary file is left";
}

}  // namespace
