/*
 * Exercises what moves stock figures: receiving goods, taking units out, opening units of a bulk
 * product for a case, and the tab-separated update file whose lines ApplyUpdateFile receives one
 * after another. The fixture loads an empty store; a test adds products, runs a routine and reads
 * the record back from the file. The update file lies in Root, is claimed under a name with
 * .applying, and is then deleted or given back with the lines that still wait. Second processes
 * play other registers, and a file watch ends a run at a chosen write. Price levels, printer
 * lists, usage checks and matrix records are covered as well.
 */
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/testdriver.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/stock.h"
#include "store/stock_journal.h"
#include "support/test_support.h"

namespace {

// Starting figures in the order stock, cost, average cost, so {10, 5} leaves the average at 0. It
// has to stay without a constructor: C++ forbids a member named like its class once the class
// declares one.
struct Stock {
    float Stock = 0, Cost = 0, AvgCost = 0;
};

class StockTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        EXPECT_EQ(LoadProducts(), "");
    }
    void TearDown() override {
        // UpdateLinesAreCheckedOneByOne sets a locale, which would otherwise decide how later
        // tests read numbers.
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    std::string UpdateFile() const { return Root + "update.txt"; }

    static uint16_t AddProduct(const std::string& item, Stock s = {}, uint8_t options = 0) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        p.Stock = s.Stock;
        p.Cost = s.Cost;
        p.AvgCost = s.AvgCost;
        p.Options = options;
        return p.Add() ? p.ProductNumber : 0;
    }
    // A case product whose linked bulk product has bulkStock; returns the case's number.
    static uint16_t AddCase(float stock, float bulkStock, float perUnit) {
        // The bulk product comes first because the case carries its number as the link. Parts[0]
        // names it, PartQtys[0] says how many units one bulk unit yields, and kProductCase turns
        // the link on.
        uint16_t bulk = AddProduct("BULK", {bulkStock});
        CProduct p;
        SetFieldText(p.ItemNumber, "CASE");
        p.Stock = stock;
        p.Options3 = kProductCase;
        p.Parts[0] = bulk;
        p.PartQtys[0] = perUnit;
        EXPECT_TRUE(p.Add());
        return p.ProductNumber;
    }
    // A missing item marks the test as failed without ending it, since the fatal ASSERT macros
    // cannot be used in a function that returns a value. The lookup ignores case.
    static CProduct Read(const std::string& item) {
        CProduct p;
        EXPECT_GE(p.ReadByItemNumber(item), 0) << item;
        return p;
    }
    // In a record handed to Receive, Stock is the quantity that arrives and not the stock on hand.
    // A cost or price of 0 leaves the stored one alone.
    static CProduct Received(const std::string& item, float quantity, float cost, float price) {
        CProduct r;
        SetFieldText(r.ItemNumber, item);
        r.Stock = quantity;
        r.Cost = cost;
        r.Prices[0] = price;
        return r;
    }
};

}  // namespace

TEST_F(StockTest, ReceivingKeepsTheAverageCost) {
    struct Case { const char* name; Stock before; float quantity, cost, price; float stock, avg, lastCost, price1; };
    // Old and new units are blended by value. In the first row there is no average yet, so the old
    // units count at cost: (10 * 2 + 10 * 4) / 20 = 3. In the second, (15 * 4 + 5 * 8) / 20 = 5. A
    // receipt without a cost leaves the average at 3, and a stock of exactly 0 clears it.
    const Case cases[] = {
        {"value from the cost", {10, 2, 0}, 10, 4, 0, 20, 3, 4, 0},
        {"value from the average", {15, 1, 4}, 5, 8, 0, 20, 5, 8, 0},
        {"down to nothing", {5, 2, 3}, -5, 4, 0, 0, 0, 4, 0},
        {"no cost, no price", {5, 2, 3}, 2, 0, 0, 7, 3, 2, 0},
        {"a new price", {5, 2, 3}, 0, 0, 9.5f, 5, 3, 2, 9.5f},
        // By the one stock rule: what arrives on oversold stock is all there is (the blend: 3.40),
        // and units sent back leave at the average.
        {"onto oversold stock", {-5, 2, 2}, 10, 2.7f, 0, 5, 2.7f, 2.7f, 0},
        {"sent back", {10, 2, 3}, -2, 4, 0, 8, 3, 4, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A product of its own for each row, so no row builds on the stock left by another.
        const std::string item = "R" + std::to_string(n++);
        AddProduct(item, c.before);
        CProduct r = Received(item, c.quantity, c.cost, c.price);
        EXPECT_TRUE(r.Receive()) << c.name;
        CProduct p = Read(item);
        EXPECT_FLOAT_EQ(p.Stock, c.stock) << c.name;
        EXPECT_FLOAT_EQ(p.AvgCost, c.avg) << c.name;
        EXPECT_FLOAT_EQ(p.Cost, c.lastCost) << c.name;
        EXPECT_FLOAT_EQ(p.Prices[0], c.price1) << c.name;
    }
}

TEST_F(StockTest, TakingFromStockKeepsTheAverageCost) {
    AddProduct("T", {10, 5, 6});
    CProduct p = Read("t");
    // The object is brought up to date along with the file, which is why p and a fresh read are
    // both checked.
    EXPECT_TRUE(p.TakeFromStock(2));
    EXPECT_FLOAT_EQ(p.AvgCost, 6) << "units leave at the average cost";
    EXPECT_FLOAT_EQ(p.Stock, 8);
    EXPECT_FLOAT_EQ(Read("T").Stock, 8) << "saved";

    // A positive quantity takes units out: 8 - 8 = 0.
    EXPECT_TRUE(AdjustProductStock("t", 8));
    CProduct empty = Read("T");
    EXPECT_EQ(empty.Stock, 0.0f);
    EXPECT_EQ(empty.AvgCost, 0.0f) << "no stock, no average";
}

// Both store routines follow the register's rule: only units put back blend the average.
TEST_F(StockTest, StockLeavingNeverMovesTheAverageAndStockPutBackBlendsAtCost) {
    struct Case { const char* name; Stock before; float first, second; float stock, avg; };
    // Positive amounts leave and negative ones come back at the stored cost. Putting 10 back gives
    // (10 * 2 + 10 * 5) / 20 = 3.5. Onto a stock of -2 there are no old units to blend, so the 2
    // on hand carry the cost of 5. A stock of -2 keeps its average, unlike a stock of 0.
    const Case cases[] = {
        {"taking 9, then 0.5", {10, 5, 2}, 9, 0.5f, 0.5f, 2},
        {"taking 4", {6, 5, 2}, 4, 0, 2, 2},
        {"putting 10 back", {10, 5, 2}, -10, 0, 20, 3.5f},
        {"putting back onto oversold stock", {-2, 5, 2}, -4, 0, 2, 5},
        {"selling past zero", {3, 5, 2}, 5, 0, -2, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string item = "A" + std::to_string(n++);
        AddProduct(item, c.before);
        CProduct p = Read(item);
        EXPECT_TRUE(p.TakeFromStock(c.first)) << c.name;
        // A 0 marks a row with one step. The second step goes through the other routine, so both
        // are held to the same rule.
        if (c.second != 0) { EXPECT_TRUE(AdjustProductStock(item, c.second)) << c.name; }
        CProduct stored = Read(item);
        EXPECT_FLOAT_EQ(stored.Stock, c.stock) << c.name;
        EXPECT_FLOAT_EQ(stored.AvgCost, c.avg) << c.name;
    }
}

TEST_F(StockTest, ACaseOpensUnitsOfItsBulkProduct) {
    struct Case { const char* name; float bulkStock, perUnit; float stock, bulkAfter; };
    // Taking 3 from a case stock of 1 leaves -2. With 2 in bulk and 12 per unit, one bulk unit is
    // opened: -2 + 12 = 10, and bulk falls to 1. Less than a whole unit in bulk, or a yield of 1
    // or 0, opens nothing and leaves the case at -2.
    const Case cases[] = {
        {"one unit opened", 2, 12, 10, 1},
        {"less than a unit in bulk", 0.5f, 12, -2, 0.5f},
        {"a case of one", 2, 1, -2, 2},
        {"no units per case", 2, 0, -2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadProducts(), "");
        uint16_t number = AddCase(1, c.bulkStock, c.perUnit);
        CProduct p;
        ASSERT_TRUE(p.ReadByNumber(number));
        EXPECT_TRUE(p.TakeFromStock(3));
        EXPECT_FLOAT_EQ(Read("CASE").Stock, c.stock) << c.name;
        EXPECT_FLOAT_EQ(Read("BULK").Stock, c.bulkAfter) << c.name;
        // The next row adds BULK and CASE again, and reads by item number would be ambiguous with
        // two of each.
        for (uint16_t n : {number, p.Parts[0]}) {
            CProduct gone;
            gone.ProductNumber = n;
            EXPECT_TRUE(gone.Delete());
        }
    }
}

TEST_F(StockTest, StockWithTheLinkedBulkProduct) {
    uint16_t number = AddCase(3, 2, 12);
    CProduct p;
    ASSERT_TRUE(p.ReadByNumber(number));
    // 3 + 2 * 12 = 27. Clearing Options3 in the object is enough to drop the bulk share, even
    // though Parts[0] still names the product.
    EXPECT_FLOAT_EQ(p.StockWithLinked(), 27);
    p.Options3 = 0;
    EXPECT_FLOAT_EQ(p.StockWithLinked(), 3);
}

TEST_F(StockTest, ServiceProductsAreLeftAlone) {
    AddProduct("SVC", {4, 1, 1}, kProductService);
    const auto before = ReadBytes(Data + "Prod.tlr");
    CProduct r = Received("svc", 10, 5, 5);
    // For a service product the three routines report success and write nothing, so callers need
    // no case of their own. Comparing the whole file would show a change to any field.
    EXPECT_TRUE(r.Receive());
    EXPECT_TRUE(AdjustProductStock("SVC", 2));
    CProduct p = Read("SVC");
    EXPECT_TRUE(p.TakeFromStock(1));
    EXPECT_EQ(ReadBytes(Data + "Prod.tlr"), before);
}

TEST_F(StockTest, UnknownItemNumbers) {
    MessageBoxRecorder boxes;
    CProduct r = Received("NOPE", 1, 0, 0);
    SetFieldText(r.Description, "Gadget");
    // Receive names the item and the description it was handed, so the box can be matched to the
    // delivery.
    EXPECT_FALSE(r.Receive());
    EXPECT_FALSE(AdjustProductStock("NOPE", 1));
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"Not Found\n\nItem# NOPE\nDescription: Gadget\n",
                                                     "AdjProd Error: Product not found"}));
}

TEST_F(StockTest, AStaleCopyDoesNotUndoAnotherRegistersStock) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddProduct("S", {10, 1, 0});
    CProduct mine = Read("S");
    ASSERT_EQ(RunInChild([] {
                  CProduct r;
                  SetFieldText(r.ItemNumber, "S");
                  r.Stock = 5;
                  return r.Receive() ? 0 : 1;
              }),
              0);
    // The file holds 10 + 5 = 15 by now. Taking 2 has to start from there and give 13; starting
    // from the 10 in hand would store 8 and lose the receipt.
    ASSERT_TRUE(mine.TakeFromStock(2));
    EXPECT_FLOAT_EQ(Read("S").Stock, 13);
    EXPECT_FLOAT_EQ(mine.Stock, 13);
}

TEST_F(StockTest, TwoRegistersChangingOneStockLoseNothing) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddProduct("S", {100, 1, 0});
    auto receiveMany = [] {
        for (int i = 0; i < 50; ++i) {
            CProduct r;
            SetFieldText(r.ItemNumber, "S");
            r.Stock = 1;
            if (!r.Receive()) return 1;
        }
        return 0;
    };
    auto takeMany = [] {
        for (int i = 0; i < 30; ++i)
            if (!AdjustProductStock("s", 1)) return 1;
        return 0;
    };
    // 100 + 50 - 30 = 120. Each change must read and write the record without the other process
    // coming in between, or one of the two steps would be lost.
    auto [mine, other] = RunTogether(receiveMany, takeMany);
    ASSERT_EQ(mine, 0);
    ASSERT_EQ(other, 0);
    EXPECT_FLOAT_EQ(Read("S").Stock, 120);
}

TEST_F(StockTest, TheUpdateFileIsReceivedAndAnUnknownItemIsReportedAndLeftOut) {
    CProduct abc;
    SetFieldText(abc.ItemNumber, "abc");
    abc.Stock = 2;
    abc.Prices[0] = 5;
    EXPECT_TRUE(abc.Add());
    // The line's 10 is added to the stock of 2, while its price and cost replace the stored ones.
    // ABC finds the product stored as abc.
    WriteText(UpdateFile(), "Item#\tDescription\tQty\tPrice\tCost\nABC\tWidget\t10\t9.99\t4\nNOPE\tGadget\t1\t0\t0\n");
    MessageBoxRecorder boxes;
    EXPECT_TRUE(ApplyUpdateFile());
    CProduct p = Read("ABC");
    EXPECT_FLOAT_EQ(p.Prices[0], 9.99f);
    EXPECT_FLOAT_EQ(p.Cost, 4);
    EXPECT_FLOAT_EQ(p.Stock, 12);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0],
              "Update file read: 1 of 2 lines were applied, 1 were left out.\n\n"
              "Item numbers not in the store (1):\nNOPE  Gadget\n");
    // An unknown item is reported and then goes with the file; it is not kept for another try.
    EXPECT_FALSE(FileExists(UpdateFile())) << "nothing waits";
    EXPECT_FALSE(FileExists(UpdateFile() + ".applying"));
    // The result says whether there was a file to read, not whether its lines were applied: it is
    // true for a file of nothing but unknown items as well.
    EXPECT_FALSE(ApplyUpdateFile()) << "no file, nothing read";
    EXPECT_EQ(boxes.Texts.size(), 1u) << "told once";

    // A file of known items alone is read quietly but for its one line.
    WriteText(UpdateFile(), "Item#\tDescription\tQty\tPrice\tCost\nABC\tWidget\t1\t0\t0\n");
    EXPECT_TRUE(ApplyUpdateFile());
    EXPECT_EQ(boxes.Texts.back(), "\r\nUpdate file read succesfully.\r\n");
    EXPECT_FLOAT_EQ(Read("ABC").Stock, 13);
    EXPECT_FALSE(FileExists(UpdateFile()));
}

TEST_F(StockTest, UpdateColumnsAreChosenByTheirHeaderNames) {
    AddProduct("A");
    AddProduct("B");
    AddProduct("C");
    struct Case { const char* item; const char* header; };
    // In all three files cost is the fourth column and price the fifth, and the header has to show
    // it. In the last one a single known word, in odd case, settles both columns.
    const Case cases[] = {
        {"A", "Item#\tDescription\tQty\tCost\tPrice\r\n"},  // as the stock window writes them
        {"B", "Varenr\tBeskrivelse\tAntal\tKostpris\tPris\r\n"},  // renamed words
        {"C", "x\tx\tx\tx\tpRICE\n"},
    };
    for (const auto& c : cases) {
        WriteText(UpdateFile(), std::string(c.header) + c.item + "\tthing\t1\t4\t9.5\r\n");
        // The list gives the renamed words for price and cost, in that order.
        EXPECT_TRUE(ApplyUpdateFile(nullptr, nullptr, {"Pris", "Kostpris"}));
        CProduct p = Read(c.item);
        EXPECT_FLOAT_EQ(p.Cost, 4) << c.header;
        EXPECT_FLOAT_EQ(p.Prices[0], 9.5f) << c.header;
    }
}

TEST_F(StockTest, UpdateLinesAreCheckedOneByOne) {
    AddProduct("OK");
    // Needed for the quantity 1,000.50, where the comma groups thousands.
    SetUserLocale("en_US");
    WriteText(UpdateFile(),
              "Item#\tDescription\tQty\tPrice\tCost\n"
              "OK\tgood\t1\t0\t0\textra\tcolumns\n"  // columns after the fifth are ignored
              "\n"                                   // a blank line carries nothing
              "OK\tgrouped\t1,000.50\t0\t0\n"        // locale number text, as the stock window writes it
              + std::string(18, 'L') + "\tlong\t1\t0\t0\n"
              "OK\tbad\tabc\t0\t0\n"
              "OK\t" + std::string(50, 'd') + "\t1\t0\t0\n"
              "\tno item\t1\t0\t0\n"
              "OK\thuge\t1e30\t0\t0\n"
              "OK\tlast line without its line feed\t100\t0\t0");
    MessageBoxRecorder boxes;
    EXPECT_TRUE(ApplyUpdateFile());
    EXPECT_FLOAT_EQ(Read("OK").Stock, 1101.5f) << "the last line counts without its line feed";
    ASSERT_EQ(boxes.Texts.size(), 1u);
    // The two length limits are the record's fields, 18 and 50 bytes, less the ending zero. Such
    // lines would fail at each start, so they do not wait.
    EXPECT_EQ(boxes.Texts[0],
              "Update file read: 3 of 8 lines were applied, 5 were left out.\n\n"
              "Lines that can never apply, left out (5):\n"
              "Line 5: Item# longer than 17 characters\n"
              "Line 6: the quantity is not a number\n"
              "Line 7: description longer than 49 characters\n"
              "Line 8: no Item#\n"
              "Line 9: the quantity is out of range\n");
    EXPECT_FALSE(FileExists(UpdateFile())) << "nothing waits";
}

TEST_F(StockTest, AHeaderOnlyUpdateFileChangesNothing) {
    AddProduct("A", {3});
    const auto before = ReadBytes(Data + "Prod.tlr");
    WriteText(UpdateFile(), "Item#\tDescription\tQty\tPrice\tCost\n");
    // A file without data lines still counts as read and is removed.
    EXPECT_TRUE(ApplyUpdateFile());
    EXPECT_EQ(ReadBytes(Data + "Prod.tlr"), before);
    EXPECT_FALSE(FileExists(UpdateFile()));
}

TEST_F(StockTest, AClaimedUpdateFileIsNeverAppliedAgain) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddProduct("A", {0});
    // An earlier run claimed a file and could not delete it: it stays where it is.
    WriteText(UpdateFile() + ".applying", "h\nA\tx\t100\t0\t0\n");
    WriteText(UpdateFile(), "h\nA\tx\t1\t0\t0\n");

    // Two registers start at once: only one of them applies the file.
    auto [mine, child] = RunTogether([] { return ApplyUpdateFile() ? 1 : 0; }, [] { return ApplyUpdateFile() ? 1 : 0; });
    EXPECT_EQ(mine + child, 1);
    EXPECT_FLOAT_EQ(Read("A").Stock, 1);
    EXPECT_TRUE(FileExists(UpdateFile() + ".applying"));
    EXPECT_FALSE(FileExists(UpdateFile()));
}

TEST_F(StockTest, PriceOfLevel) {
    CProduct p;
    const float prices[6] = {10, 0, 8, 0, 0, 0};
    std::copy(prices, prices + 6, p.Prices);
    p.Cost = 3;
    struct Case { int level; float price; };
    // Levels count from 1, so level 3 is prices[2]. Levels 2 and 5 have no price and both give 8,
    // and level 0 gives price 1. Level 6, also without a price, gives the cost of 3, and level 7
    // gives 0.
    const Case cases[] = {{3, 8}, {2, 8}, {1, 10}, {0, 10}, {5, 8}, {6, 3}, {7, 0}};
    for (const auto& c : cases) EXPECT_EQ(p.PriceOfLevel(c.level), c.price) << c.level;
    CProduct none;
    none.Cost = 3;
    // With no price at any level the result is 0; the cost does not stand in at level 4.
    EXPECT_EQ(none.PriceOfLevel(4), 0.0f);
    none.Prices[0] = -2;
    EXPECT_EQ(none.PriceOfLevel(4), -2.0f) << "price 1 as it is";
}

TEST_F(StockTest, PrinterList) {
    struct Case { uint8_t bits; const char* text; };
    // Bit 0 is printer 1 and bit 5 is printer 6, so 0x05, with bits 0 and 2 set, gives "1,3". The
    // top two bits name no printer.
    const Case cases[] = {{0x05, "1,3"}, {0x00, ""}, {0x3F, "1,2,3,4,5,6"}, {0xC0, ""}, {0x20, "6"}};
    for (const auto& c : cases) EXPECT_EQ(PrinterList(c.bits), c.text) << int(c.bits);
}

TEST_F(StockTest, CategoriesAndSuppliersInUse) {
    CProduct p;
    SetFieldText(p.ItemNumber, "P");
    p.Category = 4;
    p.Department = 2;
    p.Vendors[0] = 7;
    p.Vendors[1] = 9;
    EXPECT_TRUE(p.Add());
    // With department buttons shown, a category counts within its own department. Without them the
    // department is ignored, so category 4 is in use for department 3 as well.
    Head.ShowDepartmentButtons = 1;
    EXPECT_TRUE(IsCategoryUsed(4, 2));
    EXPECT_FALSE(IsCategoryUsed(4, 3));
    Head.ShowDepartmentButtons = 0;
    EXPECT_TRUE(IsCategoryUsed(4, 3));
    EXPECT_FALSE(IsCategoryUsed(5, 2));
    // The same object becomes a second product with suppliers 0, 9 and 11, which leaves 7 to the
    // first product alone.
    p.Vendors[0] = 0;
    p.Vendors[2] = 11;
    SetFieldText(p.ItemNumber, "Q");
    EXPECT_TRUE(p.Add());
    EXPECT_TRUE(IsVendorUsed(7));
    EXPECT_TRUE(IsVendorUsed(9)) << "every supplier slot counts";
    EXPECT_TRUE(IsVendorUsed(11)) << "the third slot";
    EXPECT_FALSE(IsVendorUsed(8));
}

TEST_F(StockTest, MatrixRecordsGetNumbersInTurn) {
    CProduct templ;
    SetFieldText(templ.ItemNumber, "M");
    EXPECT_TRUE(AddMatrixRecord(templ));
    EXPECT_EQ(templ.ProductNumber, 1);
    // The template still carries number 1 from the first call; the add replaces it with the new
    // number.
    EXPECT_TRUE(AddMatrixRecord(templ));
    EXPECT_EQ(templ.ProductNumber, 2);
    auto bytes = ReadBytes(Data + "Matrix.tlr");
    // Unlike products, matrix records share one file with their 4-byte header, which holds the
    // count and then the next number. Record 1 starts at 4 + 1072.
    ASSERT_EQ(bytes.size(), 4u + 2 * 1072);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 0), 2);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 2), 3);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 4 + 1072 + 68), 2);
    EXPECT_EQ(TextAt(bytes, 4 + 332), "M");

    bytes[2] = 0xFF;  // the last number
    bytes[3] = 0xFF;
    WriteBytes(Data + "Matrix.tlr", bytes);
    // 0xFFFF is still given out, and the add after it is refused. Product numbers, by contrast,
    // come round and start again at 1.
    EXPECT_TRUE(AddMatrixRecord(templ));
    EXPECT_EQ(templ.ProductNumber, 0xFFFF);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(AddMatrixRecord(templ)) << "numbers never wrap";
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kMatrixFullText});
}

// The "Update" file: lines that could not be received wait for the next start, and the shop
// hears of them once (a long file under the progress window: tests/app/progress_test.cpp).
namespace {
constexpr const char* kUpdateHeader = "Item#\tDescription\tQty\tCost\tPrice\n";
}  // namespace

TEST_F(StockTest, LinesThatCannotBeStoredWaitInTheFileGivenBack) {
    AddProduct("A");
    AddProduct("B");
    const std::string text = std::string(kUpdateHeader) + "A\tone\t2\t0\t0\nB\ttwo\t3\t0\t0\n";
    WriteText(UpdateFile(), text);

    CFile reader;  // another register reads the products the whole time
    // This mode still lets the store read the records but keeps it from opening them to write, so
    // the lines find their products and fail at the change.
    ASSERT_TRUE(reader.Open(Data + "Prod.tlr", OpenFlags::ReadShared));
    SetSharingRetryBound(50);
    CUpdateOutcome outcome;
    ASSERT_TRUE(ApplyUpdateFile(&outcome));
    reader.Close();
    SetSharingRetryBound(30000);
    EXPECT_EQ(outcome.Applied, 0);
    EXPECT_EQ(outcome.Waiting, 2);
    EXPECT_NE(outcome.Message.find("0 of 2 lines were applied, 2 wait for the next start"), std::string::npos);
    EXPECT_NE(outcome.Message.find(kProductsOpenFailed), std::string::npos) << outcome.Message;
    // No line was applied, so the text returns unchanged, with its own column order. Once some
    // lines are applied, the waiting ones are written to a new text instead.
    EXPECT_EQ(ReadText(UpdateFile()), text) << "the claimed file is given back as it came";

    // Stands for the next start. Stocks of 2 and 3 show that the failed run had added nothing.
    ASSERT_TRUE(ApplyUpdateFile(&outcome));
    EXPECT_EQ(outcome.Applied, 2);
    EXPECT_EQ(outcome.Message, "\r\nUpdate file read succesfully.\r\n");
    EXPECT_FLOAT_EQ(Read("A").Stock, 2);
    EXPECT_FLOAT_EQ(Read("B").Stock, 3);
    EXPECT_FALSE(FileExists(UpdateFile()));
}

TEST_F(StockTest, OnlyTheLinesThatWereNotAppliedWait) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddProduct("A");
    AddProduct("GONE");
    AddProduct("CUT");
    CProduct gone;
    ASSERT_GE(gone.ReadByItemNumber("GONE"), 0);
    // CUT, the last product, moves into GONE's position 1. This process has not refreshed, so the
    // update itself must find out that GONE is no longer there.
    ASSERT_EQ(RunInChild([&] { return gone.Delete() ? 0 : 1; }), 0);  // another register deletes it
    // The record of the last product cannot be read (its file was cut short): its line waits.
    const auto products = ReadBytes(Data + "Prod.tlr");
    ASSERT_GE(products.size(), 2 * sizeof(CProduct));
    // Keeps A's record alone: the index still lists CUT, but its record now lies past the end of
    // the file.
    WriteBytes(Data + "Prod.tlr", {products.begin(), products.begin() + sizeof(CProduct)});
    // Cost before price, as the stock window writes them; the waiting file keeps its own order.
    WriteText(UpdateFile(), std::string(kUpdateHeader) +
                                "A\tone\t2\t4\t9\nGONE\tlost\t5\t6\t7\nCUT\tshort\t3\t1\t2\nA\tagain\t1\t0\t0\n");
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ApplyUpdateFile());
    ASSERT_EQ(boxes.Texts.size(), 1u) << "told once";
    EXPECT_EQ(boxes.Texts[0],
              "Update file read: 2 of 4 lines were applied, 1 wait for the next start, 1 were left out.\n\n"
              "The product files could not be written:\nA product record could not be written.\n\n"
              "Item numbers not in the store (1):\nGONE  lost\n");
    EXPECT_FLOAT_EQ(Read("A").Stock, 3);
    // CUT came with cost 1 before price 2. The waiting file puts price first under a matching
    // header, so the next run still reads the two correctly.
    EXPECT_EQ(ReadText(UpdateFile()), "Item#\tDescription\tQuantity\tPrice\tCost\nCUT\tshort\t3\t2\t1\n");

    auto mended = ReadBytes(Data + "Prod.tlr");  // the record comes back, A as received
    // The missing records are appended to the current file. Restoring the earlier bytes whole
    // would put A's stock back to 0 and hide whether its lines were applied again.
    mended.insert(mended.end(), products.begin() + sizeof(CProduct), products.end());
    WriteBytes(Data + "Prod.tlr", mended);
    ASSERT_TRUE(ApplyUpdateFile());
    EXPECT_FLOAT_EQ(Read("A").Stock, 3) << "an applied line is never applied again";
    EXPECT_FLOAT_EQ(Read("CUT").Stock, 3);
    EXPECT_FALSE(FileExists(UpdateFile()));
}

TEST_F(StockTest, ManyUnknownItemNumbersMakeOneMessage) {
    std::string text = kUpdateHeader;
    for (int n = 0; n < 200; ++n) text += "X" + std::to_string(n) + "\tthing " + std::to_string(n) + "\t1\t0\t0\n";
    WriteText(UpdateFile(), text);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ApplyUpdateFile());
    ASSERT_EQ(boxes.Texts.size(), 1u);
    const std::string& told = boxes.Texts[0];
    EXPECT_NE(told.find("0 of 200 lines were applied, 200 were left out."), std::string::npos) << told;
    EXPECT_NE(told.find("Item numbers not in the store (200):\nX0  thing 0\n"), std::string::npos);
    // Fifteen items, X0 to X14, are listed and the other 200 - 15 = 185 are just counted, so a
    // long file does not make a long message.
    EXPECT_NE(told.find("X14  thing 14\n... and 185 more\n"), std::string::npos) << told;
    EXPECT_EQ(told.find("X15"), std::string::npos);
    EXPECT_FALSE(FileExists(UpdateFile())) << "the next start hears of them no more";
}

namespace {

// Ends the process just before the stop-th write or length change reaches a file, as a register
// killed there.
class CStopAtWrite : public CFileWatch {
public:
    // The watch covers the whole process while this object lives. It is created in the child, so
    // the parent's own writes are not counted.
    explicit CStopAtWrite(int stop) : Stop(stop) { WatchFiles(this); }
    ~CStopAtWrite() override { WatchFiles(nullptr); }
    // Writes and length changes share one count; flushes are left out of it.
    void Wrote(const std::string&, int64_t, const void*, uint32_t) override { Step(); }
    void Resized(const std::string&, int64_t) override { Step(); }
    void Flushed(const std::string&) override {}

private:
    void Step() {
        // _exit runs no destructors or exit handlers, so nothing is tidied on the way out. Code 2
        // tells the parent that the stop was reached, as a run that ends by itself gives 0 or 1.
        if (++Seen == Stop) _exit(2);
    }
    int Stop;
    int Seen = 0;
};

}  // namespace

TEST_F(StockTest, AnUpdateStoppedAtAnyWriteIsFinishedByTheNextRunWithEveryLineReceivedOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddProduct("A", {5});
    AddProduct("B", {7});
    // Three batches of lines, and one line whose item the store does not have, which is left out.
    std::string text = std::string(kUpdateHeader) + "NEW\tlater\t4\t0\t0\n";
    // A and B get 300 lines of one unit each, so they must end at 5 + 300 = 305 and 7 + 300 = 307.
    for (int n = 0; n < 600; ++n) text += std::string(n % 2 ? "B" : "A") + "\tline\t1\t0\t0\n";
    WriteText(UpdateFile(), text);
    // Loading afresh makes the tables agree with the files about to be copied, and the first child
    // starts from that state.
    ForgetProducts();
    ASSERT_EQ(LoadProducts(), "");
    // Holds the contents of the files under Root by path, so that each round can be undone.
    std::map<std::string, std::vector<uint8_t>> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root))
        if (entry.is_regular_file()) before[entry.path().string()] = ReadBytes(entry.path().string());

    int stops = 0;
    // Stops at write 1, then 2, then 3, each time from the same files, until a run finishes before
    // its stop. That gives each write of the update a turn as the point of the break.
    for (int stop = 1;; ++stop) {
        const int code = RunInChild([stop] {
            CStopAtWrite watch(stop);
            CUpdateOutcome outcome;
            return ApplyUpdateFile(&outcome) ? 0 : 1;
        });
        if (code == 0) break;  // the run ended before its stop-th write
        ASSERT_EQ(code, 2) << stop;
        ++stops;
        // The next start.
        ForgetProducts();
        // The order is that of a start: load the tables, finish a stock change cut off midway,
        // then apply what is left of the update file. Whether there was such a change depends on
        // the stop, so that result is not checked.
        ASSERT_EQ(LoadProducts(), "");
        (void)FinishStoppedStockChange();
        CUpdateOutcome outcome;
        ASSERT_TRUE(ApplyUpdateFile(&outcome)) << stop;
        // Less than 305 would mean lost lines, more would mean lines received twice.
        EXPECT_FLOAT_EQ(Read("A").Stock, 305) << "stopped at write " << stop;
        EXPECT_FLOAT_EQ(Read("B").Stock, 307) << "stopped at write " << stop;
        EXPECT_EQ(ReadText(UpdateFile()), "") << "stopped at write " << stop;
        for (const auto& entry : std::filesystem::directory_iterator(Root))
            EXPECT_FALSE(entry.path().string().find(".applying") != std::string::npos) << entry.path() << ", " << stop;
        // Ends at the first stop that fails, with its files still in place, instead of repeating
        // the failure for later writes.
        if (HasFailure()) break;
        // Files the round created must go as well, or the next round could take up work left by
        // this one.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root))
            if (entry.is_regular_file() && !before.count(entry.path().string())) std::filesystem::remove(entry.path());
        for (const auto& [path, bytes] : before) WriteBytes(path, bytes);
        // The tables still describe the finished update, so they are dropped and loaded from the
        // restored files.
        ForgetProducts();
        ASSERT_EQ(LoadProducts(), "");
    }
    // Guards against a loop that proves nothing: if the watch were not called, the first run would
    // end with code 0 and no stop would have been tried.
    EXPECT_GT(stops, 20);
}
