// Purchase orders: the index and order files, receiving into stock, the editor's figures, the
// printout, and the find, edit and receive windows as the user works them.
#include <cstring>
#include <filesystem>
#include <memory>

#include "inventory/low_qty.h"
#include "inventory/purchase_order.h"
#include "platform/edit.h"
#include "platform/listview.h"
#include "platform/sound.h"
#include "resources/purchase_order.h"
#include "stock_fixture.h"
#include "store/products.h"
#include "store/recovery.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"

namespace {

// Resolved against the current directory, so the screenshots land where the test program runs.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Takes ints so that the expected bytes can be written as plain hex literals; each is cut to its
// low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> b;
    for (int v : values) b.push_back(static_cast<uint8_t>(v));
    return b;
}
// A range that runs past the end gives an empty vector instead of reading outside the buffer, so a
// file that is too short shows up as a failed comparison.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t at, size_t n) {
    if (at + n > bytes.size()) return {};
    return {bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at + n)};
}

// The tests share the global CurrentPO, which the edit and receive windows work on directly, and a
// stock of Coffee (A100) and Tea (B200). The usual path is to fill an order, Create it to get a
// number and a file, Load it, receive it and Save it. What was stored is then checked in the raw
// bytes of the files rather than through the code that wrote them.
class PurchaseOrderTest : public StockFixture {
protected:
    // CurrentPO outlives a single test, so it is reset here; otherwise lines and an order number
    // from the test before would carry over. The base fixture runs first because the products are
    // added to the data it sets up.
    void SetUp() override {
        StockFixture::SetUp();
        AddCoffeeAndTea();
        CurrentPO = CPOFile();
        CReportsSeen::Install();
    }
    // Leaves Extension alone: the line's amount and the order's totals are not right until
    // UpdateTotals has run.
    static void AddLine(CPOFile& po, uint16_t product, const char* item, const char* description, float ordered,
                        float cost, float discount = 0) {
        CPOLine& l = po.Lines[po.AppendLine()];
        l.ProductNumber = product;
        SetFieldText(l.ItemNumber, item);
        SetFieldText(l.Description, description);
        l.Ordered = ordered;
        l.Cost = cost;
        l.Discount = discount;
    }
    // "A-10": Coffee x 5 at 3.00 less 10 %, Tea x 10 at 1.25, discount 1.00, shipping 4.50.
    static void StartFirstOrder(CPOFile& po, const char* number = "A-10") {
        // A fresh header sets the line count back to 0, so the two lines land in slots 0 and 1
        // even when the order was used before. It also drops the old order number and status.
        po.Header = CPOHeader();
        po.Header.Created = po.Header.Modified = CDateTime::Now();
        SetFieldText(po.Header.PONumber, number);
        SetFieldText(po.Header.Description, "For\xE5r");
        AddLine(po, 1, "A100", "Coffee", 5, 3.00f, 10);
        AddLine(po, 2, "B200", "Tea", 10, 1.25f);
        // The line discount above is a percentage, but this one is an amount: 26.00 - 1.00 + 4.50
        // gives the total of 29.50.
        po.Header.Discount = 1.00f;
        po.Header.Shipping = 4.50f;
        po.UpdateTotals();
    }
    // Gives the order its number and makes its file and index entry. The index header it fills is
    // thrown away, since the tests read the index from disk. Calling it again on the same order
    // makes another order with the next number.
    static bool Create(CPOFile& po) {
        CPOIndexHeader index;
        return po.Create(index);
    }
    static bool Save(CPOFile& po) {
        CPOIndexHeader index;
        return po.Save(index);
    }
    // Receives with the order's status set as the receive command sets it.
    static CPOReceipt Receive(CPOFile& po) {
        po.Header.Status = kPOReceived;
        return po.ReceiveLines();
    }
    // The receive command's steps, as the back office runs them.
    static void ReceiveCommand() {
        CPOFind find;
        // ChosenNumber is read only after IDOK, so a cancelled find window loads nothing and
        // leaves CurrentPO as it was.
        if (find.DoModal() != IDOK || !CurrentPO.Load(find.ChosenNumber)) return;
        CurrentPO.Header.Status = kPOReceived;
        // The order is saved when the window closes with IDOK, whatever was answered to its
        // question about updating the inventory.
        if (CPOReceive().DoModal() == IDOK) {
            EXPECT_TRUE(Save(CurrentPO));
        }
    }
    // Read from disk on each call, so a copy taken before a step can be compared with the file
    // after it.
    std::vector<uint8_t> Index() const { return ReadBytes(CPOFile::IndexPath()); }
    std::vector<uint8_t> Order(uint16_t n) const { return ReadBytes(CPOFile::OrderPath(n)); }
};

}  // namespace

TEST_F(PurchaseOrderTest, TheFirstOrderWritesTheIndexAndItsFileByteForByte) {
    StartFirstOrder(CurrentPO);
    // 5 x 3.00 = 15.00, less 10 % = 13.50.
    EXPECT_FLOAT_EQ(CurrentPO.Lines[0].Extension, 13.50f);
    EXPECT_FLOAT_EQ(CurrentPO.Lines[1].Extension, 12.50f);
    EXPECT_FLOAT_EQ(CurrentPO.Header.Subtotal, 26.00f);
    EXPECT_FLOAT_EQ(CurrentPO.Header.Total, 29.50f);
    ASSERT_TRUE(Create(CurrentPO));
    EXPECT_EQ(CurrentPO.Header.OrderNumber, 1);

    const std::vector<uint8_t> index = Index();
    // An 8 byte header and one entry of 124 bytes.
    ASSERT_EQ(index.size(), 132u);
    // The float 1.0, then two little-endian 16 bit values: the count of entries (1) and the next
    // order number (2).
    EXPECT_EQ(Slice(index, 0, 8), Bytes({0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0x02, 0x00}));
    // The entry starts at 8 with its status, here open. Its order number follows at 10, the total
    // at 24 (29.50 as a float), the description at 28 and the PO number at 78.
    EXPECT_EQ(index[8], 0);
    EXPECT_EQ(Slice(index, 10, 2), Bytes({0x01, 0x00}));
    EXPECT_EQ(Slice(index, 24, 4), Bytes({0x00, 0x00, 0xEC, 0x41}));
    EXPECT_EQ(TextAt(index, 28), "For\xE5r");
    EXPECT_EQ(TextAt(index, 78), "A-10");

    const std::vector<uint8_t> order = Order(1);
    // A header of 132 bytes and two lines of 108 bytes each.
    ASSERT_EQ(order.size(), 348u);
    // Offsets below 132 lie in the header: order number at 6, line count at 8. The first line
    // starts at 132 and holds its quantity at +84, cost at +96, discount at +100 and extension at
    // +104. The second starts at 240, so its extension of 12.50 is at 344.
    const struct {
        size_t At;
        std::vector<uint8_t> Want;
    } fields[] = {
        {0, Bytes({0x00, 0x00, 0xA0, 0x40})},   {6, Bytes({0x01, 0x00})},
        {8, Bytes({0x02, 0x00})},               {132, Bytes({0x01, 0x00})},
        {216, Bytes({0x00, 0x00, 0xA0, 0x40})}, {228, Bytes({0x00, 0x00, 0x40, 0x40})},
        {232, Bytes({0x00, 0x00, 0x20, 0x41})}, {236, Bytes({0x00, 0x00, 0x58, 0x41})},
        {344, Bytes({0x00, 0x00, 0x48, 0x41})},
    };
    // Each field is compared over the length of its own expected bytes, and the offset in the
    // message tells which one failed.
    for (const auto& f : fields) EXPECT_EQ(Slice(order, f.At, f.Want.size()), f.Want) << "offset " << f.At;
    EXPECT_EQ(TextAt(order, 28), "A-10");
    EXPECT_EQ(TextAt(order, 58), "For\xE5r");
    EXPECT_EQ(TextAt(order, 134), "A100");
}

TEST_F(PurchaseOrderTest, OrderFilesAreNamedByTheirNumberAndHoldOnlyTheirLines) {
    // Numbers are padded to four digits; a number with five is written in full.
    EXPECT_EQ(CPOFile::OrderPath(7), Data + "PO/PO-0007.tlr");
    EXPECT_EQ(CPOFile::OrderPath(12345), Data + "PO/PO-12345.tlr");
    EXPECT_EQ(CPOFile::IndexPath(), Data + "PO/POIDX.tlr");

    SetFieldText(CurrentPO.Header.PONumber, "EMPTY");
    ASSERT_TRUE(Create(CurrentPO));
    // An order without lines is just its header.
    EXPECT_EQ(FileSize(CPOFile::OrderPath(1)), 132);

    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    ASSERT_EQ(CurrentPO.Header.OrderNumber, 2);
    // Save writes over the file in place without cutting it, so the second line's bytes stay
    // behind. Load must therefore go by the line count in the header and not by the file's size.
    CurrentPO.Header.LineCount = 1;
    ASSERT_TRUE(Save(CurrentPO));
    EXPECT_EQ(FileSize(CPOFile::OrderPath(2)), 348) << "a shorter order leaves the old bytes";
    CPOFile loaded;
    ASSERT_TRUE(loaded.Load(2));
    EXPECT_EQ(loaded.Header.LineCount, 1);
    EXPECT_EQ(FieldText(loaded.Lines[0].ItemNumber), "A100");
    // No file was made for order 9, so Load reports failure.
    EXPECT_FALSE(loaded.Load(9));
}

TEST_F(PurchaseOrderTest, LoadKeepsAtMost500LinesWhatTheFileHoldsAndATopLineInRange) {
    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    std::vector<uint8_t> order = Order(1);
    // The file holds two lines, so a count of 600 comes back as 2, and a negative count as 0. The
    // highest top line is 485, the 500 line limit less the 15 rows shown. A top line outside 0 to
    // 485 goes back to 0 and is not pulled to the nearest end: 486 gives 0.
    const struct {
        int16_t Count, Top;
        int Lines, WantTop;
    } cases[] = {
        {2, 3, 2, 3}, {600, 485, 2, 485}, {-4, 486, 0, 0}, {1, -1, 1, 0}, {2, 500, 2, 0},
    };
    for (const auto& c : cases) {
        // The line count is a signed 16 bit value at offset 8 of the order file and the top line
        // is one at 10.
        std::memcpy(order.data() + 8, &c.Count, 2);
        std::memcpy(order.data() + 10, &c.Top, 2);
        WriteBytes(CPOFile::OrderPath(1), order);
        CPOFile loaded;
        ASSERT_TRUE(loaded.Load(1)) << c.Count;
        EXPECT_EQ(loaded.Header.LineCount, c.Lines) << c.Count;
        EXPECT_EQ(loaded.Header.TopLine, c.WantTop) << c.Top;
    }
}

TEST_F(PurchaseOrderTest, CreateNeedsAPONumberAndNeverWritesOverAnOrderFile) {
    MessageBoxRecorder boxes;
    // The order still has an empty PO number. It is refused before anything is written, so not
    // even the index file appears.
    EXPECT_FALSE(Create(CurrentPO));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Please enter a PO#."});
    EXPECT_FALSE(std::filesystem::exists(CPOFile::IndexPath()));

    // A file left by an order whose entry never reached the index keeps its number.
    WriteText(CPOFile::OrderPath(1), "left over");
    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    // Number 1 is skipped because its file exists. The index then counts one entry, gives that
    // entry number 2 and has 3 as the next number.
    EXPECT_EQ(CurrentPO.Header.OrderNumber, 2);
    EXPECT_EQ(ReadText(CPOFile::OrderPath(1)), "left over");
    const std::vector<uint8_t> index = Index();
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 1);
    EXPECT_EQ(ValueAt<uint16_t>(index, 6), 3);
    EXPECT_EQ(ValueAt<uint16_t>(index, 8 + 2), 2);
}

TEST_F(PurchaseOrderTest, ADamagedCountIsCutToTheIndexAndTheListStopsAt65535) {
    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    std::vector<uint8_t> index = Index();
    // The file has room for one entry, so a count of 40 can't be true. Create must cut it to 1
    // before adding; the new entry then follows directly at 8 + 124 and the count becomes 2.
    const uint16_t damaged = 40;
    std::memcpy(index.data() + 4, &damaged, 2);
    WriteBytes(CPOFile::IndexPath(), index);
    ASSERT_TRUE(Create(CurrentPO));
    index = Index();
    EXPECT_EQ(index.size(), 8u + 2 * 124);
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 2);

    // The last number is given, then no more.
    const uint16_t last = 0xFFFF;
    // Offset 6 holds the next order number. Set to 65535, the largest 16 bit value, it allows
    // exactly one more order.
    std::memcpy(index.data() + 6, &last, 2);
    WriteBytes(CPOFile::IndexPath(), index);
    ASSERT_TRUE(Create(CurrentPO));
    EXPECT_EQ(CurrentPO.Header.OrderNumber, 0xFFFF);
    EXPECT_TRUE(std::filesystem::exists(CPOFile::OrderPath(0xFFFF)));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Create(CurrentPO));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kPOListFullText});
    // The refused order adds no entry: the count stays at the two earlier entries plus order
    // 65535.
    EXPECT_EQ(ValueAt<uint16_t>(Index(), 4), 3);
}

TEST_F(PurchaseOrderTest, ACountWrittenLowIsRaisedOverTheOrdersBehindItAndDamageBehindItIsKept) {
    StartFirstOrder(CurrentPO);
    // Each call stores the same order under a new number, giving orders 1, 2 and 3.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Create(CurrentPO));
    // Changes just the count at offset 4, leaving the entries behind it in the file as they were.
    const auto lowerCount = [this](uint16_t count) {
        std::vector<uint8_t> index = Index();
        std::memcpy(index.data() + 4, &count, 2);
        WriteBytes(CPOFile::IndexPath(), index);
    };
    // An intact index with three entries, which the damaged versions further down start from.
    const std::vector<uint8_t> three = Index();

    // Saving order 3 finds its entry behind the count; the next order comes after all three.
    lowerCount(1);
    {
        MessageBoxRecorder boxes;
        ASSERT_TRUE(CurrentPO.Load(3));
        SetFieldText(CurrentPO.Header.Description, "third");
        ASSERT_TRUE(Save(CurrentPO));
        // One entry was counted and two were found behind it, so the user is told of 1 and 2 and
        // the count goes up to 3.
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{CountRecoveredText(CPOFile::IndexPath(), 1, 2)});
        EXPECT_EQ(ValueAt<uint16_t>(Index(), 4), 3);
        // The third entry starts at 8 + 2 x 124, with its description 20 bytes in.
        EXPECT_EQ(TextAt(Index(), 8 + 2 * 124 + 20), "third");
    }
    lowerCount(1);
    {
        MessageBoxRecorder boxes;
        ASSERT_TRUE(Create(CurrentPO));
        EXPECT_EQ(CurrentPO.Header.OrderNumber, 4);
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{CountRecoveredText(CPOFile::IndexPath(), 1, 2)});
        const std::vector<uint8_t> index = Index();
        ASSERT_EQ(index.size(), 8u + 4 * 124);
        EXPECT_EQ(ValueAt<uint16_t>(index, 4), 4);
        // The numbers run 1 to 4 in file order, which shows that the new entry was added after the
        // three and did not write over number 2 or 3.
        for (uint16_t n = 1; n <= 4; ++n) EXPECT_EQ(ValueAt<uint16_t>(index, 8 + (n - 1) * 124 + 2), n);
    }

    // Behind the count lies an entry whose order is gone and one that repeats a number: kept.
    WriteBytes(CPOFile::IndexPath(), three);
    std::filesystem::remove(CPOFile::OrderPath(3));
    for (const uint16_t count : {uint16_t{1}, uint16_t{2}}) {
        std::vector<uint8_t> index = three;
        // With a count of 1, the third entry gets the first one's number and so becomes a
        // duplicate. With a count of 2 it keeps number 3, whose order file was removed above.
        if (count == 1) std::memcpy(index.data() + 8 + 2 * 124 + 2, index.data() + 8 + 2, 2);
        std::memcpy(index.data() + 4, &count, 2);
        WriteBytes(CPOFile::IndexPath(), index);
        MessageBoxRecorder boxes;
        EXPECT_FALSE(Create(CurrentPO)) << count;
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{CountRefusedText(CPOFile::IndexPath(), count, 3 - count)});
        // Create must leave the index byte for byte as it was, because adding an entry at the low
        // count would destroy what lies behind it.
        EXPECT_EQ(Index(), index) << count;
    }
}

TEST_F(PurchaseOrderTest, SaveWritesTheOrderFileFirstAndItsStatusFollowsTheBackorders) {
    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    const struct {
        uint8_t Status;
        float Backordered;
        uint8_t Want;
    } cases[] = {{kPOReceived, 0.0005f, 1}, {kPOReceived, 0.002f, 2}, {kPOBackordered, 0, 1}, {kPOOpen, 3, 0}};
    for (const auto& c : cases) {
        // Set again for each case, so that no case depends on the status the one before it ended
        // with.
        CurrentPO.Header.Status = c.Status;
        CurrentPO.Lines[1].Backordered = c.Backordered;
        ASSERT_TRUE(Save(CurrentPO));
        EXPECT_EQ(Index()[8], c.Want) << c.Backordered;
        EXPECT_EQ(Order(1)[4], c.Want) << c.Backordered;
    }

    // Not in the index: nothing is touched.
    const std::vector<uint8_t> index = Index();
    // Order 5 has no entry in the index, so Save fails without making a file for it.
    CurrentPO.Header.OrderNumber = 5;
    EXPECT_FALSE(Save(CurrentPO));
    EXPECT_FALSE(std::filesystem::exists(CPOFile::OrderPath(5)));
    EXPECT_EQ(Index(), index);

    // The order's file gone: the entry stays as it was.
    CurrentPO.Header.OrderNumber = 1;
    SetFieldText(CurrentPO.Header.Description, "changed");
    std::filesystem::remove(CPOFile::OrderPath(1));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Save(CurrentPO));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Failed to open Purchase Order file " + CPOFile::OrderPath(1) + "."});
    // The entry still has the old description, so the order file has to be opened before the index
    // is changed. The other way round, the index would describe an order that was not saved.
    EXPECT_EQ(Index(), index);
    EXPECT_FALSE(std::filesystem::exists(CPOFile::OrderPath(1))) << "save never makes an order file";
}

TEST_F(PurchaseOrderTest, ReceivingTakesEachArrivalIntoStockWithItsAverageCost) {
    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    ASSERT_TRUE(CurrentPO.Load(1));
    // What has been received is the ordered quantity less the backorder: 10 - 4 = 6 for Tea, and
    // all 5 for Coffee.
    CurrentPO.Lines[1].Backordered = 4;
    ASSERT_EQ(Receive(CurrentPO), CPOReceipt::Received);
    ASSERT_TRUE(Save(CurrentPO));
    CProduct coffee = Stored("A100"), tea = Stored("B200");
    EXPECT_FLOAT_EQ(coffee.Stock, 15);
    // The product takes the line's cost before the discount, while the average is worked out with
    // the discounted 2.70.
    EXPECT_FLOAT_EQ(coffee.Cost, 3.00f);
    float average = coffee.AvgCost;
    // Compared bit for bit, which is stricter than EXPECT_FLOAT_EQ. The value is (10 x 2.00 + 5 x
    // 2.70) / 15 = 2.2333.
    EXPECT_EQ(Bytes({0xEF, 0xEE, 0x0E, 0x40}), std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&average),
                                                                     reinterpret_cast<uint8_t*>(&average) + 4));
    EXPECT_FLOAT_EQ(CurrentPO.Lines[0].Received, 5);
    EXPECT_FLOAT_EQ(tea.Stock, 26);
    // 20 units at 1.00 and 6 at 1.25 give 27.50 / 26.
    EXPECT_FLOAT_EQ(tea.AvgCost, 1.0576923f);
    EXPECT_FLOAT_EQ(CurrentPO.Lines[1].Received, 6);
    EXPECT_EQ(Index()[8], kPOBackordered);
    const std::vector<uint8_t> order = Order(1);
    EXPECT_EQ(order[4], kPOBackordered);
    // The second line starts at 240 and holds its received quantity 88 bytes in: 6.0.
    EXPECT_EQ(Slice(order, 328, 4), Bytes({0x00, 0x00, 0xC0, 0x40}));

    // Received again unchanged: nothing arrives. Then the backorder comes in.
    ASSERT_TRUE(CurrentPO.Load(1));
    // Only the difference from what was received before arrives: Coffee 5 - 5 = 0, Tea 10 - 6 = 4.
    // The Tea average becomes (27.50 + 4 x 1.25) / 30 = 1.0833.
    CurrentPO.Lines[1].Backordered = 0;
    ASSERT_EQ(Receive(CurrentPO), CPOReceipt::Received);
    ASSERT_TRUE(Save(CurrentPO));
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 15);
    EXPECT_FLOAT_EQ(Stored("A100").AvgCost, average);
    EXPECT_FLOAT_EQ(Stored("B200").Stock, 30);
    EXPECT_FLOAT_EQ(Stored("B200").AvgCost, 1.0833333f);
    EXPECT_FLOAT_EQ(CurrentPO.Lines[1].Received, 10);
    EXPECT_EQ(Index()[8], kPOReceived);
}

TEST_F(PurchaseOrderTest, ArrivalsFollowTheOneStockRule) {
    // Q is the quantity that arrives and may be negative or zero. The cases cover the points where
    // a plain weighted average would mislead or divide by zero.
    const struct {
        const char* Name;
        float Stock, Average, Cost;
        double Q;
        float LineCost, Discount;
        float WantStock, WantAverage;
    } cases[] = {
        // A raised backorder takes units out at the average, which stays.
        {"out again", 26, 1.0576923f, 1.25f, -2, 1.25f, 0, 24, 1.0576923f},
        // Onto oversold stock the arrival is what is on hand.
        {"oversold", -5, 2.00f, 2.00f, 10, 3.00f, 10, 5, 2.70f},
        {"no average yet", 10, 0, 2.00f, 10, 4.00f, 0, 20, 3.00f},
        {"cancels negative stock", -4, 2.00f, 2.00f, 4, 3.00f, 0, 0, 0},
        {"nothing arrives at stock 0", 0, 2.00f, 2.00f, 0, 3.00f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CProduct p;
        p.Stock = c.Stock;
        p.AvgCost = c.Average;
        p.Cost = c.Cost;
        CPOLine line;
        line.Cost = c.LineCost;
        line.Discount = c.Discount;
        ReceiveIntoProduct(p, c.Q, line);
        EXPECT_FLOAT_EQ(p.Stock, c.WantStock) << c.Name;
        EXPECT_FLOAT_EQ(p.AvgCost, c.WantAverage) << c.Name;
        // The cost is taken over in every case, even when nothing arrives.
        EXPECT_FLOAT_EQ(p.Cost, c.LineCost) << c.Name;
    }
}

TEST_F(PurchaseOrderTest, AnOrderChangedOnAnotherRegisterIsNotReceivedTwice) {
    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    ASSERT_TRUE(CurrentPO.Load(1));
    // Both copies are loaded before either is received, as when two registers have the same order
    // open.
    auto other = std::make_unique<CPOFile>();
    ASSERT_TRUE(other->Load(1));
    ASSERT_EQ(Receive(*other), CPOReceipt::Received);
    ASSERT_TRUE(Save(*other));
    const std::vector<uint8_t> stored = Order(1);

    MessageBoxRecorder boxes;
    // This copy still says that nothing was received, while the stored order has 5 and 10. Going
    // on from the old figures would bring Coffee to 20 and Tea to 40.
    EXPECT_EQ(Receive(CurrentPO), CPOReceipt::Changed);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kPOChangedText});
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 15) << "stocked once";
    EXPECT_FLOAT_EQ(Stored("B200").Stock, 30);
    EXPECT_EQ(Order(1), stored);
}

TEST_F(PurchaseOrderTest, ReceivingWhileAnotherRegisterSellsLosesNoUnit) {
    // A forked child has just the thread that called fork, so a lock held by another thread would
    // stay locked in it.
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    constexpr int kUnits = 200;
    CurrentPO.Header = CPOHeader();
    SetFieldText(CurrentPO.Header.PONumber, "TEA");
    // One unit on each line means 200 separate changes to the same product, so the two sides have
    // many chances to collide.
    for (int i = 0; i < kUnits; ++i) AddLine(CurrentPO, 2, "B200", "Tea", 1, 1.00f);
    ASSERT_FALSE(CurrentPO.Header.LineCount != kUnits);
    ASSERT_TRUE(Create(CurrentPO));
    // Loaded before the processes part, so the receiving one starts with the order in its own copy
    // of CurrentPO.
    ASSERT_TRUE(CurrentPO.Load(1));
    const auto codes = RunTogether(
        [] {
            for (int i = 0; i < kUnits; ++i) {
                CProduct tea;
                // A negative result means that the product was not found. The exit code 1 carries
                // the failure to the parent, where it is checked.
                if (tea.ReadByItemNumber("B200") < 0 || !tea.TakeFromStock(1)) return 1;
            }
            return 0;
        },
        [] { return Receive(CurrentPO) == CPOReceipt::Received ? 0 : 1; });
    EXPECT_EQ(codes, (std::pair<int, int>{0, 0}));
    // The stock was changed by other processes, so the parent brings its own view of the products
    // up to date before it reads.
    RefreshProductIndex();
    // 20 + 200 received - 200 sold. If one side wrote back a stock it had read before the other's
    // change, the sum would be off.
    EXPECT_FLOAT_EQ(Stored("B200").Stock, 20);
}

TEST(PurchaseOrderFigures, SuggestionsAndShortsFromStockAndSales) {
    const struct {
        float Reorder, Point, Stock, Want;
    } suggestions[] = {{6, 20, 3, 18}, {6, 20, 20, 6}, {0, 20, 3, 0}, {6, 20, 2, 18}, {-2, 20, 3, -2}};
    for (const auto& c : suggestions) EXPECT_FLOAT_EQ(SuggestedOrder(c.Reorder, c.Point, c.Stock), c.Want) << c.Stock;

    const int span = SalesPeriodDays(CDateTime::FromParts(2026, 3, 1), CDateTime::FromParts(2026, 3, 31, 23, 59, 59));
    // Both the first and the last day count.
    EXPECT_EQ(span, 31);
    // 62 sold in 31 days is 2 a day, so 30 days need 60, and 10 are in stock. More stock than
    // needed gives 0 and not a negative order, and a period of 0 days gives 0 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(OrderShort(62, span, 30, 10), 50);
    EXPECT_FLOAT_EQ(OrderShort(62, span, 30, 70), 0);
    EXPECT_FLOAT_EQ(OrderShort(62, 0, 30, 10), 0);
}

TEST(PurchaseOrderLines, RemovingALineMovesTheLastIntoItsPlaceAndPastTheEndRemovesNothing) {
    auto po = std::make_unique<CPOFile>();
    for (int i = 1; i <= 10; ++i) {
        CPOLine& l = po->Lines[po->AppendLine()];
        l.Ordered = static_cast<float>(i);
        l.Cost = 1;
    }
    // Takes out the line with quantity 3; the one with 10 moves into slot 2. The lines therefore
    // do not keep their order, and an index held for the last line is no longer good.
    po->RemoveLine(2);
    po->UpdateTotals();
    EXPECT_EQ(po->Header.LineCount, 9);
    EXPECT_FLOAT_EQ(po->Lines[2].Ordered, 10);
    EXPECT_FLOAT_EQ(po->Lines[9].Ordered, 0) << "the last slot is cleared";
    // 1 + 2 + ... + 10 = 55, less the 3 that was removed, at a cost of 1 each.
    EXPECT_FLOAT_EQ(po->Header.Subtotal, 52);
    // With nine lines left, 9 is the first index past the end.
    po->RemoveLine(9);
    po->RemoveLine(-1);
    EXPECT_EQ(po->Header.LineCount, 9);
    auto empty = std::make_unique<CPOFile>();
    empty->RemoveLine(0);
    EXPECT_EQ(empty->Header.LineCount, 0);
    // With fewer lines than rows on screen the top line stays at 0 and does not go negative.
    EXPECT_EQ(empty->LastRowsTopLine(), 0);
}

TEST_F(PurchaseOrderTest, ThePrintoutListsTheLinesAndTotalsInItsColumns) {
    StartFirstOrder(CurrentPO);
    const CReportFields open = PurchaseOrderPrint(CurrentPO);
    EXPECT_EQ(open.Header, "\tVare#\tBeskrivelse\tAntal\tIndk.Pris\tI alt\n");
    // The four tabs before each total put its label under the price column and its amount under
    // the line amounts. A change in the number of columns must change these tabs too.
    EXPECT_EQ(open.Body,
              "1\tA100\tCoffee\t   5.00\t      3.00\t     13.50\n"
              "2\tB200\tTea\t  10.00\t      1.25\t     12.50\n"
              "\n"
              "\t\t\t\tSubtotal\t    26.00\n"
              "\t\t\t\tRabat%\t     1.00\n"
              "\t\t\t\tShipping\t     4.50\n"
              "\t\t\t\tTotal\t    29.50\n");
    const uint8_t widths[10] = {4, 13, 35, 9, 9, 9, 0, 0, 0, 0};
    const uint8_t aligns[10] = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2};
    // Built from a pointer range, so the zeros for the unused columns are compared as well and do
    // not end the string.
    EXPECT_EQ(std::string(open.Widths, open.Widths + 10), std::string(widths, widths + 10));
    EXPECT_EQ(std::string(open.Aligns, open.Aligns + 10), std::string(aligns, aligns + 10));
    EXPECT_FALSE(open.Landscape);
    EXPECT_EQ(open.Title, "\n" + ReportLeadLine() + "\nPO#  A-10\n\nBeskrivelse  For\xE5r\nDate# " +
                              FormatDateTime(CurrentPO.Header.Created, 0) + "\n\n");

    // Once an order is no longer open, two columns for received and backordered come after the
    // quantity. The totals then need six leading tabs, and the second column shrinks from 13 to
    // 10.
    CurrentPO.Header.Status = kPOBackordered;
    CurrentPO.Lines[1].Received = 6;
    CurrentPO.Lines[1].Backordered = 4;
    const CReportFields received = PurchaseOrderPrint(CurrentPO);
    EXPECT_EQ(received.Header, "\tVare#\tBeskrivelse\tAntal\t" + TermTable.Term(110) + "\tB/O\tIndk.Pris\tI alt\n");
    EXPECT_NE(received.Body.find("2\tB200\tTea\t  10.00\t   6.00\t   4.00\t        1.25\t       12.50\n"), std::string::npos);
    EXPECT_NE(received.Body.find("\t\t\t\t\t\tTotal\t    29.50\n"), std::string::npos);
    EXPECT_EQ(received.Widths[1], 10);
}

TEST_F(PurchaseOrderTest, TheFindWindowListsOrdersByPONumberDescendingAndNeedsARow) {
    const struct {
        const char* Number;
        uint8_t Status;
    } orders[] = {{"A-10", kPOOpen}, {"B-2", kPOReceived}, {"A-9", kPOBackordered}};
    for (const auto& o : orders) {
        StartFirstOrder(CurrentPO, o.Number);
        ASSERT_TRUE(Create(CurrentPO));
        CurrentPO.Header.Status = o.Status;
        // Save would turn a backordered status without backorders into received, so A-9 needs a
        // unit outstanding. The others set it back to 0, since the lines are reused.
        CurrentPO.Lines[1].Backordered = o.Status == kPOBackordered ? 1.0f : 0.0f;
        ASSERT_TRUE(Save(CurrentPO));
    }
    CUiDriver driver;
    // DoModal does not return until the window closes, so the answers and the window's script have
    // to be in place before it is called.
    driver.ExpectMessageBox("No purchase order selected", IDOK);
    driver.OnDialog(IDD_PO_FIND, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Find Purchase Order");
        ASSERT_EQ(d.RowCount(IDC_PO_ORDER_LIST), 3);
        // The numbers sort as text: "A-9" comes before "A-10" in descending order because '9' is
        // greater than '1'.
        const char* want[3][2] = {{"B-2", "Yes"}, {"A-9", "B/O"}, {"A-10", "No"}};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(d.RowText(IDC_PO_ORDER_LIST, r, 0), want[r][0]);
            EXPECT_EQ(d.RowText(IDC_PO_ORDER_LIST, r, 3), want[r][1]);
        }
        EXPECT_EQ(d.RowText(IDC_PO_ORDER_LIST, 0, 1), "For\xE5r");
        EXPECT_EQ(d.RowText(IDC_PO_ORDER_LIST, 0, 2), "29.50");
        EXPECT_EQ(d.RowText(IDC_PO_ORDER_LIST, 0, 6), "2");
        EXPECT_FALSE(d.IsEnabled(IDOK));
        // Called directly because the OK button is disabled without a selection. The window must
        // show its message and stay open.
        d.As<CPOFind>()->OnOK();  // a double click outside the rows
        ExpectTidyWindow(d, IDD_PO_FIND, "Find Purchase Order");
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 740);
        d.PickRow(IDC_PO_ORDER_LIST, 1);
        EXPECT_TRUE(d.IsEnabled(IDOK));
        EXPECT_TRUE(d.SavePng(Png("purchase_order_find.png")));
        d.Click(IDOK);
    });
    CPOFind find;
    ASSERT_EQ(find.DoModal(), IDOK);
    // Row 1 is A-9, the third order made. The result is the order number and not the row.
    EXPECT_EQ(find.ChosenNumber, 3);
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

TEST_F(PurchaseOrderTest, TheEditorListsProductsTakesClicksAndTypedItemsAndSavesOnlyWithAPONumber) {
    Add({"C300", "Cocoa", 3, 0, 2.0f, 0, "", 0, 0, 0, 20, 0, 6});
    CRecordingSoundService speaker;
    // The service is a local object, so it is taken out again after the window closes; a pointer
    // to it must not outlive the test.
    SetSoundService(&speaker);
    CUiDriver driver;
    driver.ExpectMessageBox("Please enter a PO# first.\n", IDOK);
    driver.OnDialog(IDD_PO_EDIT, [&](CWindowProbe& d) {
        driver.Pump();
        // The letter b is written as \x62 because it is itself a hex digit and would otherwise be
        // read as part of the \xF8 escape.
        EXPECT_EQ(d.Caption(), "K\xF8\x62sordre");
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_PO_PRODUCT_LIST));
        ASSERT_NE(list, nullptr);
        // The last column has width 0: its text can be read by the code but the user does not see
        // it.
        const int widths[9] = {80, 250, 45, 45, 51, 50, 50, 50, 0};
        for (int c = 0; c < 9; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        ASSERT_EQ(d.RowCount(IDC_PO_PRODUCT_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_PO_PRODUCT_LIST, 2, 0), "C300");
        // The suggested quantity: 20 - 3 = 17, rounded up to three lots of 6.
        EXPECT_EQ(d.RowText(IDC_PO_PRODUCT_LIST, 2, 7), "18.00");
        EXPECT_EQ(d.RowText(IDC_PO_PRODUCT_LIST, 2, 8), "3");
        EXPECT_FALSE(d.IsVisible(IDC_PO_ROW_BO)) << "no backorders before receiving";

        // Picking a product adds it as a line with the suggested quantity already filled in.
        d.PickRow(IDC_PO_PRODUCT_LIST, 2);
        EXPECT_EQ(d.Text(IDC_PO_ROW_ITEM), "C300");
        EXPECT_EQ(d.Text(IDC_PO_ROW_ORDER), "18.00");
        EXPECT_EQ(d.Text(IDC_PO_ROW_COST), "0.00") << "the supplier's cost";
        d.Focus(IDC_PO_ROW_COST);
        d.SetText(IDC_PO_ROW_COST, "2");
        // An amount is taken over when the focus leaves its box, so each typed value is followed
        // by a move to another control. Here 18 x 2.00 = 36.00.
        d.Focus(IDC_PO_ROW_DISCOUNT);
        EXPECT_EQ(d.Text(IDC_PO_ROW_EXTEND), "36.00");
        // An Item# typed in the first empty row makes the next line.
        d.Focus(IDC_PO_ROW_ITEM + 1);
        // Typed in lower case, the number still finds B200.
        d.SetText(IDC_PO_ROW_ITEM + 1, "b200");
        d.Focus(IDC_PO_ROW_COST + 1);
        EXPECT_EQ(d.Text(IDC_PO_ROW_DESCRIPTION + 1), "Tea");
        EXPECT_EQ(d.Text(IDC_PO_ROW_COST + 1), "1.00");
        EXPECT_EQ(CurrentPO.Header.LineCount, 2);
        d.Focus(IDC_PO_SHIPPING);
        d.SetText(IDC_PO_SHIPPING, "4.50");
        d.Focus(IDC_PO_DISCOUNT);
        // 36.00 + 4.50: the typed Tea line has no quantity yet and adds nothing.
        EXPECT_EQ(d.Text(IDC_PO_TOTAL), "40.50");
        ExpectTidyWindow(d, IDD_PO_EDIT, "Purchase Order", {IDC_PO_ESTIMATOR});
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 740);
        EXPECT_TRUE(d.SavePng(Png("purchase_order_edit.png")));

        // Full: a click only beeps.
        CurrentPO.Header.LineCount = kPOLineLimit;
        d.PickRow(IDC_PO_PRODUCT_LIST, 0);
        EXPECT_EQ(CurrentPO.Header.LineCount, kPOLineLimit);
        ASSERT_EQ(speaker.Calls().size(), 1u);
        EXPECT_EQ(speaker.Calls()[0].Frequency, 100);
        EXPECT_EQ(speaker.Calls()[0].Milliseconds, 80);
        CurrentPO.Header.LineCount = 2;

        // The PO number is still empty, so this click brings the expected message and the window
        // stays open for the next steps.
        d.Click(IDOK);
        // The field takes 30 bytes in the order file (28 to 57), which leaves 29 characters and
        // the terminating zero.
        EXPECT_EQ(dynamic_cast<CEdit*>(d.Window()->GetDlgItem(IDC_PO_NUMBER))->GetLimitText(), 29);
        d.SetText(IDC_PO_NUMBER, "A-11");
        d.Click(IDOK);
    });
    CPOEdit edit;
    EXPECT_EQ(edit.DoModal(), IDOK);
    SetSoundService(nullptr);
    EXPECT_EQ(FieldText(CurrentPO.Header.PONumber), "A-11");
    EXPECT_FLOAT_EQ(CurrentPO.Header.Total, 40.50f);
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

TEST_F(PurchaseOrderTest, AnItemTypedInTheLastRowNeverTurnsTheTopLineNegative) {
    CurrentPO.Header = CPOHeader();
    for (int i = 0; i < 3; ++i) AddLine(CurrentPO, 1, "A100", "Coffee", 1, 1);
    // A top line within the allowed range but far below the three lines, so that the last row on
    // screen stands for a slot that is well past the end.
    CurrentPO.Header.TopLine = 484;
    CUiDriver driver;
    driver.OnDialog(IDD_PO_EDIT, [&](CWindowProbe& d) {
        d.Focus(IDC_PO_ROW_ITEM + 14);
        d.SetText(IDC_PO_ROW_ITEM + 14, "B200");
        d.Focus(IDC_PO_ROW_ORDER + 14);
        EXPECT_EQ(CurrentPO.Header.LineCount, 4);
        // The item becomes the fourth line, index 3. Keeping it in row 14 would need a top line of
        // 3 - 14 = -11, so the list goes back to the start.
        EXPECT_EQ(CurrentPO.Header.TopLine, 0);
        d.Click(IDCANCEL);
    });
    CPOEdit edit;
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
}

TEST_F(PurchaseOrderTest, TheReceiveCommandStocksTheArrivalsAndSavesTheBackorders) {
    StartFirstOrder(CurrentPO);
    ASSERT_TRUE(Create(CurrentPO));
    // Runs the whole command once: picks the only order, types a backorder for Tea and gives the
    // answer to the stock question.
    auto receive = [&](const char* backorder, int answer) {
        CUiDriver driver;
        driver.ExpectMessageBox("Update inventory with newly received PO?", answer);
        driver.OnDialog(IDD_PO_FIND, [](CWindowProbe& d) {
            d.PickRow(IDC_PO_ORDER_LIST, 0);
            d.Click(IDOK);
        });
        driver.OnDialog(IDD_PO_RECEIVE, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Modtagerordre");
            EXPECT_EQ(d.Text(IDC_PO_NUMBER), "A-10");
            EXPECT_TRUE(d.IsEnabled(IDC_PO_ROW_BO + 1));
            d.Focus(IDC_PO_ROW_BO + 1);
            d.SetText(IDC_PO_ROW_BO + 1, backorder);
            // Moves the focus away so that the typed backorder is taken over before OK.
            d.Focus(IDC_PO_ROW_COST + 1);
            ExpectTidyWindow(d, IDD_PO_RECEIVE, "Receive Purchase Order");
            EXPECT_LE(d.ClientSize().cx, 1024);
            EXPECT_LE(d.ClientSize().cy, 740);
            if (answer == IDOK) {
                EXPECT_TRUE(d.SavePng(Png("purchase_order_receive.png")));
            }
            d.Click(IDOK);
        });
        ReceiveCommand();
        // Exactly one question is asked in each run, whichever answer is given.
        EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
    };

    // Cancel in the question: the backorder and status are kept, no stock moves.
    receive("4", IDCANCEL);
    EXPECT_FLOAT_EQ(Stored("B200").Stock, 20);
    EXPECT_EQ(Index()[8], kPOBackordered);
    // In the second line the backorder is at +92 and the received quantity at +88. The backorder
    // was saved, but the received quantity is still 0, so a later run brings in the full 6.
    EXPECT_FLOAT_EQ(ValueAt<float>(Order(1), 132 + 108 + 92), 4);
    EXPECT_FLOAT_EQ(ValueAt<float>(Order(1), 132 + 108 + 88), 0);

    receive("4", IDOK);
    // 20 + (10 - 4) = 26, and Coffee goes from 10 to 15.
    EXPECT_FLOAT_EQ(Stored("B200").Stock, 26);
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 15);
    EXPECT_EQ(Index()[8], kPOBackordered);

    receive("0", IDOK);
    // Only the 4 units still outstanding arrive: 26 + 4 = 30. Taking in all 10 again would give
    // 36.
    EXPECT_FLOAT_EQ(Stored("B200").Stock, 30);
    EXPECT_EQ(Index()[8], kPOReceived);
    CUiDriver driver;
    driver.OnDialog(IDD_PO_RECEIVE, [](CWindowProbe& d) {
        // A line with nothing outstanding is locked, so that its quantities can't be changed after
        // the stock was updated.
        EXPECT_FALSE(d.IsEnabled(IDC_PO_ROW_BO + 1)) << "received in full";
        EXPECT_FALSE(d.IsEnabled(IDC_PO_ROW_RECVD + 1));
        EXPECT_EQ(d.Text(IDC_PO_ROW_RECVD + 1), "10.00");
        d.Click(IDCANCEL);
    });
    ASSERT_TRUE(CurrentPO.Load(1));
    CPOReceive window;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
}

TEST_F(PurchaseOrderTest, TheEditorsToolsBuildFromReorderLevelsClearLinesAndPrint) {
    Add({"C300", "Cocoa", 3, 0, 2.0f, 0, "", 0, 0, 0, 20, 0, 6});
    StartFirstOrder(CurrentPO);
    // The editor shows the received and backorder columns by the order's status, so it is set
    // before the window opens.
    CurrentPO.Header.Status = kPOReceived;
    CUiDriver driver;
    driver.ExpectMessageBox("Click in a Item# edit box first", IDOK);
    driver.ExpectMessageBox("Clear Purchase Order?", IDYES);
    driver.OnDialog(IDD_PO_EDIT, [&](CWindowProbe& d) {
        driver.Pump();
        EXPECT_TRUE(d.IsVisible(IDC_PO_ROW_BO)) << "a received order shows its backorders";
        EXPECT_TRUE(d.IsVisible(IDC_PO_RECVD_HEADING));
        ExpectTidyWindow(d, IDD_PO_EDIT, "Purchase Order, received", {IDC_PO_ESTIMATOR});

        // Adds to the lines already there: C300 is below its reorder point and comes in as the
        // third line with 18 units.
        d.Command(ID_PO_BUILD_REORDER);
        ASSERT_EQ(CurrentPO.Header.LineCount, 3);
        EXPECT_EQ(FieldText(CurrentPO.Lines[2].ItemNumber), "C300");
        EXPECT_FLOAT_EQ(CurrentPO.Lines[2].Ordered, 18);
        EXPECT_EQ(d.Text(IDC_PO_ROW_ITEM + 2), "C300");

        d.Command(ID_PO_PRINT);
        ASSERT_EQ(CReportsSeen::Printed.size(), 1u);
        EXPECT_NE(CReportsSeen::Printed[0].Body.find("3\tC300\tCocoa\t  18.00\t"), std::string::npos);

        d.Focus(IDC_PO_SHIPPING);
        // The command works on the row that has the focus. From the shipping box there is no such
        // row, so the user is told to click in an Item# box first.
        d.Command(ID_PO_CLEAR_LINE);
        d.Focus(IDC_PO_ROW_ITEM + 5);
        d.Command(ID_PO_CLEAR_LINE);
        EXPECT_EQ(CurrentPO.Header.LineCount, 3) << "a row below the last line removes nothing";
        d.Focus(IDC_PO_ROW_ITEM);
        d.Command(ID_PO_CLEAR_LINE);
        EXPECT_EQ(CurrentPO.Header.LineCount, 2);
        EXPECT_EQ(d.Text(IDC_PO_ROW_ITEM), "C300") << "the last line takes the removed one's place";
        // Coffee's 13.50 is gone and C300 has a cost of 0.00, which leaves Tea's 12.50.
        EXPECT_EQ(d.Text(IDC_PO_SUBTOTAL), "12.50") << "the totals follow at once";

        d.Command(ID_PO_CLEAR_ALL);
        EXPECT_EQ(CurrentPO.Header.LineCount, 0);
        EXPECT_EQ(d.Text(IDC_PO_ROW_ITEM), "");
        d.Click(IDCANCEL);
    });
    CPOEdit edit;
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.MessageBoxTexts().size(), 2u);
}

TEST_F(PurchaseOrderTest, TheRowsScrollOverTheLinesTheEstimatorFillsItsColumnsAndAmountsReadInTheLocale) {
    CurrentPO.Header = CPOHeader();
    for (int i = 0; i < 40; ++i) AddLine(CurrentPO, 2, "B200", "Tea", 1, 1);
    SetUserLocale("da_DK");
    // Has to follow the change of locale, so that the comma is used as decimal sign when amounts
    // are read and shown.
    InitNumberFormats();
    CUiDriver driver;
    driver.ExpectMessageBox("Fill purchase order automatically?", IDNO);
    driver.OnDialog(IDD_PO_EDIT, [&](CWindowProbe& d) {
        driver.Pump();
        d.Scroll(IDC_PO_SCROLL, SB_PAGEDOWN);
        EXPECT_EQ(CurrentPO.Header.TopLine, 5);
        EXPECT_EQ(d.Text(IDC_PO_ROW_NUMBER), "6");
        d.Scroll(IDC_PO_SCROLL, SB_THUMBPOSITION, 30);
        // 40 lines - 15 rows = 25, so a drag to 30 stops there and the rows stay filled.
        EXPECT_EQ(CurrentPO.Header.TopLine, 25) << "the last fifteen lines at most";
        d.Scroll(IDC_PO_SCROLL, SB_LINEUP);
        EXPECT_EQ(CurrentPO.Header.TopLine, 24);

        d.Focus(IDC_PO_DISCOUNT);
        d.SetText(IDC_PO_DISCOUNT, "2,5");
        d.Focus(IDC_PO_SHIPPING);
        EXPECT_FLOAT_EQ(CurrentPO.Header.Discount, 2.5f);
        // 40 lines of 1.00 less the discount of 2.50.
        EXPECT_EQ(d.Text(IDC_PO_TOTAL), "37,50");

        d.Click(IDC_PO_GO);
        ASSERT_EQ(d.RowCount(IDC_PO_PRODUCT_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_PO_PRODUCT_LIST, 0, 5), "0,00") << "nothing sold";
        EXPECT_EQ(d.RowText(IDC_PO_PRODUCT_LIST, 0, 6), "0,00");
        // The question about filling the order was answered with No, so the estimate must not add
        // or remove lines.
        EXPECT_EQ(CurrentPO.Header.LineCount, 40) << "No fills the columns only";
        d.Click(IDCANCEL);
    });
    CPOEdit edit;
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}
