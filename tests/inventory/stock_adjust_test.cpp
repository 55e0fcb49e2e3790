// The scan list's functions without the window: the correction and its report, the transfer
// and shortage files, and reading a transfer file back.
#include <filesystem>

#include "inventory/stock_adjust.h"
#include "stock_fixture.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"

namespace {

// Each test starts from the two products SetUp stores: A100 with 10 in stock, average 2.00 and
// cost 5.00, and B200 with 20 in stock and both figures at 1.00. The stocks and averages expected
// below are worked out from these numbers.
class StockAdjustTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        AddCoffeeAndTea();
    }
    // A directory is listed in no particular order, so the result suits a count or a check for
    // emptiness, not a comparison in order.
    std::vector<std::string> ShortageFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(ShortageFolder())) files.push_back(entry.path());
        return files;
    }
    // The product is read from the store at the time of the call, and Stored fails the test for a
    // missing item, so a test that deletes a product makes its row first.
    static CAdjustRow RowOf(const std::string& item, float q) { return AdjustRowOf(Stored(item), q); }
};

}  // namespace

TEST_F(StockAdjustTest, AddedStockJoinsTheAverageAtItsCost) {
    const CAdjustRow row = RowOf("A100", 3);
    EXPECT_EQ(row.Change, "3.00");
    EXPECT_EQ(row.Stock, "10.00");
    EXPECT_EQ(row.Cost, "2.00") << "the average cost";
    EXPECT_EQ(row.Price, "4.99");
    // The row shows the average cost, yet the new stock comes in at the product's own cost of
    // 5.00: (10 x 2.00 + 3 x 5.00) / 13 = 35 / 13, about 2.69.
    AddStockFromRows({row});
    const CProduct coffee = Stored("A100");
    EXPECT_EQ(coffee.Stock, 13);
    EXPECT_FLOAT_EQ(coffee.AvgCost, 35.0f / 13);
}

TEST_F(StockAdjustTest, ACorrectionSetsTheCountsAndSendsTheLossesToANewShortageFile) {
    Add({"E500", "Gone", 4, 1, 1, 1});
    std::vector<CAdjustRow> rows = {RowOf("A100", 12), RowOf("B200", 15), RowOf("E500", 1)};
    Delete("E500");  // at another register, while the list was being made
    // The correction reads each Change as the counted stock and writes back the loss still to be
    // taken out. A count of 12 against 10 is booked at once and leaves 0.00, 15 against 20 leaves
    // 5.00, and the deleted product leaves an empty text. Correcting the same rows again would
    // read those losses as counts.
    const CStockCorrection report = CorrectStockToCounts(rows);
    EXPECT_EQ(report.Title, "\n\nInventory Correction\n" + FormatDateTime(CDateTime::Now(), 2) + "\n\n");
    EXPECT_EQ(report.Header, "Vare#\tOld Qty\tNew Qty\tChange\n");
    // The report gives the change as new less old, so B200 shows -5.00 here while its row carries
    // the same loss as a positive 5.00.
    EXPECT_EQ(report.Body, "A100\t10.00\t12.00\t2.00\nB200\t20.00\t15.00\t-5.00\n                E500\tnot found\r\n");
    // The surplus is in stock at once, at the product's cost.
    EXPECT_EQ(Stored("A100").Stock, 12);
    // The surplus of 2 comes in at cost 5.00: (10 x 2.00 + 2 x 5.00) / 12 = 2.50.
    EXPECT_FLOAT_EQ(Stored("A100").AvgCost, 2.50f);
    EXPECT_EQ(Stored("B200").Stock, 20) << "losses wait for the shortage file";
    EXPECT_EQ(rows[0].Change, "0.00");
    EXPECT_EQ(rows[1].Change, "5.00");
    EXPECT_EQ(rows[2].Change, "");

    const std::string path = LocalSet.GetFileName("New Shortage");
    const CTakeOutcome outcome = TakeIntoFile(path, rows, CTakeFile::Shortage);
    EXPECT_TRUE(outcome.Done);
    EXPECT_EQ(outcome.Taken, 1);
    EXPECT_EQ(ReadText(path), "B200\tTea\t5.00\t1.00\r\n");
    EXPECT_EQ(Stored("B200").Stock, 15);
    EXPECT_FLOAT_EQ(Stored("B200").AvgCost, 1.00f);
    EXPECT_EQ(Stored("A100").Stock, 12) << "a zero row moves nothing";
}

TEST_F(StockAdjustTest, ACountEqualToTheStockChangesNothingAndWritesNoLine) {
    std::vector<CAdjustRow> rows = {RowOf("A100", 10)};
    EXPECT_EQ(CorrectStockToCounts(rows).Body, "A100\t10.00\t10.00\t0.00\n");
    EXPECT_EQ(rows[0].Change, "0.00");
    const std::string path = LocalSet.GetFileName("New Shortage");
    // Done tells that the file was made, not that stock was taken. A shortage file has no header
    // row, so without losses nothing is written to it.
    EXPECT_TRUE(TakeIntoFile(path, rows, CTakeFile::Shortage).Done);
    EXPECT_EQ(ReadText(path), "") << "an empty list of losses is still a file";
    EXPECT_EQ(Stored("A100").Stock, 10);
    EXPECT_FLOAT_EQ(Stored("A100").AvgCost, 2.00f);
}

TEST_F(StockAdjustTest, ATransferFileHoldsOnlyTheRowsWhoseStockWasTakenAndReadsBackInItsColumns) {
    Add({"E500", "Gone", 4, 1, 1, 1});
    const std::vector<CAdjustRow> rows = {RowOf("A100", 3), RowOf("E500", 1)};
    Delete("E500");
    const std::string path = Root + "update.txt";
    // The old text lets the exact comparison below show that the file is replaced, not added to.
    WriteText(path, "a file chosen to be written over");
    CUiDriver driver;
    // The box comes up during the take, so it is expected beforehand. A missing product only loses
    // its row: the take goes on, Done is true and Failure stays empty.
    driver.ExpectMessageBox("AdjProd Error: Product not found", IDOK);
    const CTakeOutcome outcome = TakeIntoFile(path, rows, CTakeFile::Transfer);
    EXPECT_TRUE(outcome.Done);
    EXPECT_TRUE(outcome.Failure.empty()) << outcome.Failure;
    const std::string text = ReadText(path);
    EXPECT_EQ(text, "Vare#\tBeskrivelse\tAntal\tIndk.Pris\tPris\r\nA100\tCoffee\t3.00\t2.00\t4.99\r\n");
    // The header is 40 bytes and the A100 row 28, each counted with its two-byte line end.
    EXPECT_EQ(text.size(), 68u);
    EXPECT_EQ(Stored("A100").Stock, 7);
    EXPECT_FLOAT_EQ(Stored("A100").AvgCost, 2.00f);

    // The header row says the fourth field is the cost: the cost comes back as the cost.
    std::string bad;
    std::vector<CAdjustRow> back = ReadAdjustFile(text + "B200\tTea\t1\t1\t1", bad);
    ASSERT_EQ(back.size(), 1u) << "a last line without a line feed is no row";
    EXPECT_EQ(back[0].ItemNumber, "A100");
    EXPECT_EQ(back[0].Description, "Coffee");
    EXPECT_EQ(back[0].Change, "3.00");
    // A transfer file has no stock column, so the field stays empty instead of becoming 0.00.
    EXPECT_EQ(back[0].Stock, "");
    EXPECT_EQ(back[0].Cost, "2.00");
    EXPECT_EQ(back[0].Price, "4.99");
    EXPECT_EQ(bad, "");
}

TEST_F(StockAdjustTest, ReadingAFileLeavesOutBadLinesAndTellsThemOnce) {
    struct Case {
        const char* file;
        size_t rows;
        const char* told;
    };
    const Case cases[] = {
        // A product export: price fourth, cost fifth.
        {"Item#\tDescription\tQuantity\tPrice\tCost\r\nA100\tCoffee\t2\t4.99\t2\r\n", 1, ""},
        {"Item#\tDescription\tQuantity\tPrice\tCost\r\nA100\tCoffee\tmany\t1\t1\r\nB200\tTea\t1\t1\t1\r\n"
         "\tNo item\t1\t1\t1\r\n",
         1, "Lines left out of the list (2):\nLine 2: the quantity is not a number\nLine 4: no Item#\n"},
    };
    for (const Case& c : cases) {
        std::string bad;
        const std::vector<CAdjustRow> rows = ReadAdjustFile(c.file, bad);
        EXPECT_EQ(rows.size(), c.rows) << c.file;
        EXPECT_EQ(bad, c.told) << c.file;
    }
    std::string bad;
    // The first file is read again for its values: its header puts the price before the cost, the
    // reverse of a transfer file, so the fields must be placed by the header's words and not by
    // position.
    const std::vector<CAdjustRow> rows = ReadAdjustFile(cases[0].file, bad);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cost, "2.00");
    EXPECT_EQ(rows[0].Price, "4.99");
}

TEST_F(StockAdjustTest, AFileThatCannotBeMadeIsNamedAndNothingMoves) {
    const std::string path = Data + "no such folder/update.txt";
    // The file is made before stock moves, so a failure here leaves A100 at 10 and the same rows
    // can be taken into another file.
    const CTakeOutcome outcome = TakeIntoFile(path, {RowOf("A100", 3)}, CTakeFile::Transfer);
    EXPECT_FALSE(outcome.Done);
    EXPECT_FALSE(outcome.StockMoved);
    EXPECT_EQ(outcome.Failure, "The file could not be created:\n" + path);
    EXPECT_EQ(Stored("A100").Stock, 10);
}

TEST_F(StockAdjustTest, LossesLeaveStockWithoutAFileWhenNoneIsWanted) {
    // A loss is a positive quantity, as the correction leaves it: 0 moves nothing and 5 takes B200
    // from 20 to 15.
    TakeLossesOut({RowOf("A100", 0), RowOf("B200", 5)});
    EXPECT_EQ(Stored("A100").Stock, 10);
    EXPECT_EQ(Stored("B200").Stock, 15);
    EXPECT_TRUE(ShortageFiles().empty());
}

TEST_F(StockAdjustTest, ThePrintoutRunsFromTheLastRowToTheFirst) {
    const std::vector<CAdjustRow> rows = {{"A", "a", "1.00", "2.00", "", ""}, {"B", "b", "3.00", "4.00", "", ""},
                                          {"C", "c", "5.00", "6.00", "", ""}};
    EXPECT_EQ(AdjustPrintBody(rows), "C\tc\t5.00\t6.00\nB\tb\t3.00\t4.00\nA\ta\t1.00\t2.00\n");
}

TEST_F(StockAdjustTest, QuantitiesKeepTwoDecimalsInTheLocaleAndReadBackInIt) {
    SetUserLocale("da_DK");
    // SetUp made the number formats for en_US, so they are made again once the locale has changed.
    InitNumberFormats();
    EXPECT_EQ(AdjustQtyText(1.5), "1,50");
    EXPECT_FLOAT_EQ(AdjustQtyValue(AdjustQtyText(1.5)), 1.5f);
    // A transfer written in this locale reads back in it.
    const std::string path = Root + "update.txt";
    ASSERT_TRUE(TakeIntoFile(path, {RowOf("A100", 1.5f)}, CTakeFile::Transfer).Done);
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 8.5f);
    std::string bad;
    const std::vector<CAdjustRow> back = ReadAdjustFile(ReadText(path), bad);
    ASSERT_EQ(back.size(), 1u) << bad;
    EXPECT_EQ(back[0].Change, "1,50");
    EXPECT_EQ(back[0].Price, "4,99");
}
