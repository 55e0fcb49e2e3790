// The list of products to reorder.
#include <string>
#include <vector>

#include "platform/text.h"
#include "products/low_stock.h"
#include "store/head.h"
#include "store/products.h"
#include "support/test_support.h"
#include "terms/numbers.h"

namespace {

class LowStockTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        EXPECT_EQ(LoadProducts(), "");
    }
};

}  // namespace

TEST_F(LowStockTest, TheLowStockListShowsAtMostThirty) {
    // Of the 32 products, L1 and L2 do not qualify, which leaves L0 and L3 to L31: exactly thirty.
    // The limit row still appears, so 31 rows are expected.
    for (int n = 0; n < 32; ++n) {
        CProduct p;
        SetFieldText(p.ItemNumber, "L" + std::to_string(n));
        SetFieldText(p.Description, "low " + std::to_string(n));
        p.Options = n == 1 ? 0 : kProductInventoryPriority;  // L1 is not watched
        p.OrderPoint = 5;
        p.Stock = n == 2 ? 5 : 1;                            // L2 is not below its order point
        p.Prices[0] = 2.5f;
        EXPECT_TRUE(p.Add());
    }
    struct FakeList {
        std::vector<std::vector<std::string>> Rows;
        void DeleteAllItems() { Rows.clear(); }
        void InsertItem(int row, const std::string& text) { Rows.insert(Rows.begin() + row, {text, "", "", ""}); }
        void SetItemText(int row, int column, const std::string& text) { Rows[row][column] = text; }
    } list;
    // A leftover row shows that the list is emptied before it is filled; if it stayed, there would
    // be 32 rows.
    list.Rows.push_back({"old"});
    FillLowStockList(list);
    ASSERT_EQ(list.Rows.size(), 31u);
    EXPECT_EQ(list.Rows[0][0], "List is full");
    EXPECT_EQ(list.Rows[0][1], " !!! Display limit reached");
    EXPECT_EQ(list.Rows[1][0], "L31") << "the last found shows first";
    EXPECT_EQ(list.Rows[30][0], "L0");
    EXPECT_EQ(list.Rows[30][1], "low 0");
    EXPECT_EQ(list.Rows[30][2], FormatQty(1));
    EXPECT_EQ(list.Rows[30][3], FormatNumber(2.5f));
    // L3 directly above L0 shows that both L1 and L2 were passed over.
    EXPECT_EQ(list.Rows[29][0], "L3");
}

