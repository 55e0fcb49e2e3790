// Stock, average cost and cases when a sale's lines leave stock; points; the rental record.
#include "engine_support.h"
#include "rental/rental_add.h"
#include "rental/rentals.h"
#include "platform/file.h"
#include "sale/stock_updates.h"
#include "store/invoices.h"
#include "store_support.h"

namespace {

// Invoice 0 is stored, and every sale below is it: a sale's stock moves with the stored sale.
class StockTest : public StoreTest {
protected:
    // The base set-up comes first because it builds the data folder and loads the products. The
    // first NewInvoice in that folder must return 0; the assertion stops a test whose sales would
    // otherwise not be the stored invoice. The next NewInvoice returns 1, which the rental test
    // relies on.
    void SetUp() override {
        StoreTest::SetUp();
        ReadInvoiceCount(InvoiceCount);
        CSaleRecord first;
        ASSERT_EQ(first.NewInvoice(), 0);
    }
};

// One line in slot 0 at a price of 10 with tax code 0. A negative quantity makes the line a
// return, as in ReturnsByReason.
std::unique_ptr<CSale> SaleOf(uint16_t product, float qty) {
    auto sale = NewSale();
    PutLine(*sale, 0, product, qty, 10, 0);
    return sale;
}

}  // namespace

// Units put back are averaged in at the product's cost only where stock is on hand. For 6 units at
// 2.00 and 2 returned at 3.00 that is 18 / 8 = 2.25. If the stock was oversold and comes back
// above zero, the new average is just the cost, since a negative stock has no value to weigh.
TEST(StockFigures, AverageCostWhenStockMoves) {
    struct Case { float stock, avg, cost, q; float stockAfter, avgAfter; };
    // A positive q takes units and a negative q puts them back.
    const Case cases[] = {
        {10, 2.00f, 3.00f, 4, 6, 2.00f},     // leaving units keep the average
        {10, 0, 3.00f, 4, 6, 0},             // no average yet: none made up
        {2, 5, 1, 10, -8, 5},                // overselling never turns it negative
        {6, 2.00f, 3.00f, -2, 8, 2.25f},     // returned units join at the cost: (12 + 6) / 8
        {0, 0, 3.00f, -2, 2, 3.00f},
        {-2, 4, 3, 2, -4, 4},
        {-2, 10, 1, -3, 1, 1},               // put back onto oversold stock: at the cost, not -17
        {-5, 4, 3, -2, -3, 4},               // still oversold: nothing on hand to value
    };
    for (const auto& c : cases) {
        CStockFigures f{c.stock, c.avg, c.cost};
        // Stock and AvgCost are changed in place, so each row needs its own figures.
        TakeFromStockFigures(f, c.q);
        EXPECT_FLOAT_EQ(f.Stock, c.stockAfter) << c.stock << " - " << c.q;
        EXPECT_FLOAT_EQ(f.AvgCost, c.avgAfter) << c.stock << " - " << c.q;
    }
}

// A case is opened while the stock is zero or less, a whole case is left and a case holds
// something. From -13 with 12 to a case, the first case gives -1, which is still not enough, and
// the second gives 11. The return value is the number of cases opened, 2 here.
TEST(StockFigures, CasesOpenWhileTheProductHasNone) {
    struct Case { float stock, cases, perCase; int opened; float stockAfter, casesAfter; };
    const Case table[] = {
        {-1, 2, 12, 1, 11, 1},
        {-13, 2, 12, 2, 11, 0},
        {-30, 2, 12, 2, -6, 0},  // out of cases
        {0, 2, 12, 1, 12, 1},
        {3, 2, 12, 0, 3, 2},
        {-1, 0.5f, 12, 0, -1, 0.5f},
        {-1, 5, 0, 0, -1, 5},    // a case of nothing is never opened
    };
    for (const auto& c : table) {
        // Working copies, because OpenCases changes both figures through its parameters and the
        // table is const.
        float stock = c.stock, cases = c.cases;
        EXPECT_EQ(OpenCases(stock, cases, c.perCase), c.opened) << c.stock;
        EXPECT_FLOAT_EQ(stock, c.stockAfter) << c.stock;
        EXPECT_FLOAT_EQ(cases, c.casesAfter) << c.stock;
    }
}

TEST(StockFigures, Points) {
    struct Case { std::vector<std::pair<uint8_t, float>> lines; uint16_t points; };
    const Case cases[] = {
        {{{3, 2.5f}}, 7},
        {{{3, 2.5f}, {3, 2.5f}}, 14},  // each line cut before it is added
        {{{0, 5}}, 0},
        {{{10, 1}, {4, -1}}, 6},
        {{{4, -3}}, 0},                // a return alone earns nothing, never a wrapped count
        {{{255, 300}}, 65535},
    };
    for (const auto& c : cases) {
        auto sale = NewSale();
        // Each pair is the points of a unit and then the quantity. Products are numbered from 1,
        // so that no line carries product 0.
        for (size_t i = 0; i < c.lines.size(); ++i)
            PutLine(*sale, static_cast<int>(i), static_cast<uint16_t>(i + 1), c.lines[i].second, 1, 0).Points = c.lines[i].first;
        EXPECT_EQ(PointsEarned(*sale), c.points) << c.lines.size();
    }
}

// Selling one can from a stock of 0 opens one of the two cases: 0 - 1 + 12 = 11 cans and 1 case
// remain. The line's QtyTaken counts only the can sold, not the units that came out of the case.
TEST_F(StockTest, AProductSoldFromACase) {
    uint16_t caseProduct = AddProduct("CASE", [](CProduct& p) { p.Stock = 2; });
    // The case must be added first, since the can's Parts[0] holds its product number and
    // PartQtys[0] the cans in it.
    uint16_t product = AddProduct("CAN", [&](CProduct& p) {
        p.Stock = 0;
        p.Options3 = kProductCase;
        p.Parts[0] = caseProduct;
        p.PartQtys[0] = 12;
    });
    auto sale = SaleOf(product, 1);
    EXPECT_TRUE(UpdateStock(*sale));
    // The stock is read from the file's bytes, so this checks the layout as well as the sum.
    // Records are 1072 bytes each with Stock at byte 192, in the order the products were added:
    // the case at record 0, the can at record 1.
    auto bytes = ReadBytes(Products());
    EXPECT_FLOAT_EQ(ValueAt<float>(bytes, 1072 * 1 + 192), 11);
    EXPECT_FLOAT_EQ(ValueAt<float>(bytes, 1072 * 0 + 192), 1);
    EXPECT_FLOAT_EQ(sale->Items[0].QtyTaken, 1);
}

// QtyTaken remembers what a line has already taken, so each update moves only Qty - QtyBackordered
// - QtyTaken. First that is 5 - 2 - 0 = 3, which brings 20 down to 17, and on the second call it
// is 0. This is what lets a sale be finished again without losing stock twice.
TEST_F(StockTest, EachQuantityLeavesStockOnce) {
    uint16_t product = AddProduct("A", [](CProduct& p) { p.Stock = 20; });
    auto sale = SaleOf(product, 5);
    sale->Items[0].QtyBackordered = 2;
    EXPECT_TRUE(UpdateStock(*sale));
    EXPECT_FLOAT_EQ(Stored(product).Stock, 17);
    EXPECT_FLOAT_EQ(sale->Items[0].QtyTaken, 3);
    EXPECT_TRUE(UpdateStock(*sale));  // finished again: nothing left to take
    EXPECT_FLOAT_EQ(Stored(product).Stock, 17);

    // The backorder ships, then the quantity grows by one.
    sale->Items[0].QtyBackordered = 0;
    // With nothing on backorder, 5 - 0 - 3 = 2 more units leave.
    EXPECT_TRUE(UpdateStock(*sale));
    EXPECT_FLOAT_EQ(Stored(product).Stock, 15);
    sale->Items[0].Qty = 6;
    // The same reckoning for a single slot: 6 - 0 - 5 = 1 unit leaves.
    UpdateItemStock(*sale, 0);
    EXPECT_FLOAT_EQ(Stored(product).Stock, 14);
    EXPECT_FLOAT_EQ(sale->Items[0].QtyTaken, 6);
}

// A failed update must leave the stock and QtyTaken both unchanged. If QtyTaken were raised
// without the stock moving, the later retry would find nothing to take and the 5 units would stay
// in stock for good.
TEST_F(StockTest, ProductFilesHeldElsewhereLeaveTheStockUntakenAndSaySo) {
    uint16_t product = AddProduct("A", [](CProduct& p) { p.Stock = 20; });
    auto sale = SaleOf(product, 5);
    // Bounds the retries on a held file, so that the failing update gives up soon.
    SetSharingRetryBound(50);
    {
        // The inner scope matters: the file is released when held goes out of scope, before the
        // stock is read back and the update is tried again.
        CFile held;  // another register writing the products
        ASSERT_TRUE(held.Open(Products(), OpenFlags::ReadWrite));
        MessageBoxRecorder boxes;
        // The failure is reported both ways, by a false result for the caller and by exactly one
        // message for the user.
        EXPECT_FALSE(UpdateStock(*sale));
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{kProductsOpenFailed});
    }
    EXPECT_FLOAT_EQ(sale->Items[0].QtyTaken, 0);
    EXPECT_FLOAT_EQ(Stored(product).Stock, 20);
    EXPECT_TRUE(UpdateStock(*sale)) << "taken once the files are free";
    EXPECT_FLOAT_EQ(Stored(product).Stock, 15);
    EXPECT_FLOAT_EQ(sale->Items[0].QtyTaken, 5);
}

// The return reason decides whether the units go back on the shelf. Two units returned to a stock
// of 10 give 12 for reasons 0, 1, 2 and 4, while reasons 16 and 32 leave it at 10. The update
// succeeds in both cases.
TEST_F(StockTest, ReturnsByReason) {
    struct Case { uint8_t reason; float stockAfter; };
    const Case cases[] = {{0, 12}, {1, 12}, {2, 12}, {4, 12}, {16, 10}, {32, 10}};
    for (const auto& c : cases) {
        // A new product for each reason, so that every row starts from 10 and no row builds on the
        // one before.
        uint16_t product = AddProduct("R" + std::to_string(c.reason), [](CProduct& p) { p.Stock = 10; });
        auto sale = SaleOf(product, -2);
        sale->Items[0].ReturnReason = c.reason;
        EXPECT_TRUE(UpdateStock(*sale));
        // The cast makes a failure print the reason as a number; a uint8_t would be printed as a
        // character.
        EXPECT_FLOAT_EQ(Stored(product).Stock, c.stockAfter) << int(c.reason);
    }
}

// The same rule as in the figures table, now through a sale and the stored record. The cost of 3
// differs from the average of 2, so a sale that mixed the cost in would show.
TEST_F(StockTest, AverageCostStaysWhenUnitsLeave) {
    uint16_t product = AddProduct("A", [](CProduct& p) {
        p.Stock = 10;
        p.AvgCost = 2;
        p.Cost = 3;
    });
    auto sale = SaleOf(product, 4);
    EXPECT_TRUE(UpdateStock(*sale));
    CProduct after = Stored(product);
    EXPECT_FLOAT_EQ(after.Stock, 6);
    EXPECT_FLOAT_EQ(after.AvgCost, 2);
    // The last units leave: no stock, no average.
    auto rest = SaleOf(product, 6);
    EXPECT_TRUE(UpdateStock(*rest));
    after = Stored(product);
    EXPECT_FLOAT_EQ(after.Stock, 0);
    EXPECT_FLOAT_EQ(after.AvgCost, 0);
}

// Neither a service nor a product number missing from the store counts as a failure: UpdateStock
// skips the line and still returns true, so one such line does not block a sale.
TEST_F(StockTest, ServiceAndMissingProductsAreLeftAlone) {
    uint16_t service = AddProduct("SVC", [](CProduct& p) {
        p.Stock = 5;
        p.Options = kProductService;
    });
    // The whole file is compared, not just Stock, so a record written back with some other field
    // changed would be noticed too.
    auto before = ReadBytes(Products());
    auto sale = NewSale();
    PutLine(*sale, 0, service, 2, 10, 0);
    PutLine(*sale, 1, 999, 2, 10, 0);
    EXPECT_TRUE(UpdateStock(*sale));
    EXPECT_EQ(ReadBytes(Products()), before);
    EXPECT_FLOAT_EQ(Stored(service).Stock, 5);
}

// AdjustItemStock moves a line and its child lines by the quantity given, whatever quantities the
// lines hold: 3 units leave both products although the part's line has 2. Slot 2 sells the same
// product but is outside the tree. Were it included, the first call would leave 4 of the top
// product and not 7.
TEST_F(StockTest, AdjustingATakenTree) {
    uint16_t top = AddProduct("TOP", [](CProduct& p) { p.Stock = 10; });
    uint16_t part = AddProduct("PART", [](CProduct& p) { p.Stock = 10; });
    auto sale = NewSale();
    PutLine(*sale, 0, top, 1, 10, 0);
    // The last argument is the parent slot, which makes this line a child of slot 0.
    PutLine(*sale, 1, part, 2, 0, 0, 0);
    PutLine(*sale, 2, top, 1, 10, 0);
    AdjustItemStock(*sale, 3, 0);
    EXPECT_FLOAT_EQ(Stored(top).Stock, 7);
    EXPECT_FLOAT_EQ(Stored(part).Stock, 7);
    // A negative quantity puts units back, so the stock rises from 7 to 8; the zero that follows
    // changes nothing.
    AdjustItemStock(*sale, -1, 0);
    EXPECT_FLOAT_EQ(Stored(top).Stock, 8);
    AdjustItemStock(*sale, 0, 0);
    EXPECT_FLOAT_EQ(Stored(top).Stock, 8);
    // Two units leave the product of slot 2, 8 to 6, while its QtyTaken ends at 1, the quantity of
    // the line.
    AdjustProductStock(*sale, 2, 2);
    EXPECT_FLOAT_EQ(Stored(top).Stock, 6);
    EXPECT_FLOAT_EQ(sale->Items[2].QtyTaken, 1);
}

// UpdateStock also writes the rental record of a sale with a rental line and keeps the record's
// position in RentalRecord, counted from 0. A sale without one keeps -1.
TEST_F(StockTest, ARentalSaleGetsOneRentalRecord) {
    uint16_t rented = AddProduct("BIKE", [](CProduct& p) { p.SellMode = 3; });
    auto sale = NewSale();
    ASSERT_EQ(sale->NewInvoice(), 1);
    sale->Customer = 7;
    PutLine(*sale, 0, rented, 1, 20, 0).Kind = 3;
    sale->Rental[0].From = CDateTime::FromParts(2024, 6, 1, 9, 0, 0);
    sale->Rental[0].To = CDateTime::FromParts(2024, 6, 3, 9, 0, 0);
    EXPECT_TRUE(UpdateStock(*sale));
    EXPECT_EQ(sale->RentalRecord, 0);
    // The file is 8 bytes of header and then the records. The first header number counts the
    // records: 1 here, and 2 after the second sale. Within a record, byte 12 holds the customer
    // and bytes 16 and 28 the start and end of the rental.
    auto bytes = ReadBytes(Data + "Rent.tlr");
    ASSERT_EQ(bytes.size(), 8u + sizeof(CRentalRecord));
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4), 2);
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 4), 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 8), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 12), 7);
    EXPECT_DOUBLE_EQ(ValueAt<double>(bytes, 8 + 16), sale->Rental[0].From.Value);
    EXPECT_DOUBLE_EQ(ValueAt<double>(bytes, 8 + 28), sale->Rental[0].To.Value);

    EXPECT_TRUE(UpdateStock(*sale));  // finished twice: still one record
    EXPECT_EQ(FileSize(Data + "Rent.tlr"), static_cast<int64_t>(8 + sizeof(CRentalRecord)));

    // This sale goes straight to RentalAddFromSale, without any stock update, and shows that a
    // line of kind 10 gets a record too.
    auto second = NewSale();
    PutLine(*second, 0, rented, 1, 20, 0).Kind = 10;
    EXPECT_TRUE(RentalAddFromSale(*second));
    EXPECT_EQ(second->RentalRecord, 1);
    EXPECT_EQ(ValueAt<int32_t>(ReadBytes(Data + "Rent.tlr"), 0), 2);

    // The product is the rented one, but the line's kind is 0, so no record is made: the line
    // decides, not the product's SellMode. Having nothing to add still returns true.
    auto plain = NewSale();
    PutLine(*plain, 0, rented, 1, 20, 0).Kind = 0;
    EXPECT_TRUE(RentalAddFromSale(*plain));
    EXPECT_EQ(plain->RentalRecord, -1);
}
