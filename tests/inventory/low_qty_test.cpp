// The "Low Inventory Check": its rules, its report and the window as the user works it.
#include <cstdlib>
#include <filesystem>

#include "inventory/low_qty.h"
#include "inventory/purchase_order.h"
#include "resources/low_qty.h"
#include "stock_fixture.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"

namespace {

// The picture's name carries the screen the test runs on (TILLORA_SCREEN).
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    const std::string stem = name.substr(0, name.size() - 4);
    return std::filesystem::absolute(screen ? stem + "_" + screen + ".png" : name).string();
}

class LowQtyTest : public StockFixture {
protected:
    // Products A to E by stock and order point, in index order; sold follows the positions.
    void AddStocks(std::initializer_list<std::pair<float, float>> stocks) {
        char item[] = "P000";
        int n = 0;
        for (const auto& [stock, point] : stocks) {
            // Turns the last digit of "P000" into the position, giving P000, P001 and so on; a
            // single digit allows for ten products.
            item[3] = static_cast<char>('0' + n++);
            // The third value is the stock and the eleventh the order point.
            Add({item, item, stock, 0, 0, 0, "", 0, 0, 0, point});
        }
    }
    static std::vector<std::string> Items(const std::vector<CLowQtyRow>& rows) {
        std::vector<std::string> items;
        for (const CLowQtyRow& r : rows) items.push_back(r.Item);
        return items;
    }
};

}  // namespace

TEST(LowQtyPeriod, ThePeriodIsItsWholeDaysRoundedToTheHalfSecondPlusOne) {
    // From 1 March to 30 March at 15:00 is 29 whole days, plus one makes 30. A Value counts in
    // days, so the third case ends 0.2 seconds before midnight: rounding to the half second
    // completes the day and gives 2. An end one day before the start gives -1 + 1 = 0.
    const struct {
        CDateTime From, To;
        int Days;
    } cases[] = {
        {CDateTime::FromParts(2026, 3, 1), CDateTime::FromParts(2026, 3, 30, 15), 30},
        {CDateTime::FromParts(2026, 3, 1), CDateTime::FromParts(2026, 3, 1), 1},
        {CDateTime::FromParts(2026, 3, 1), CDateTime{CDateTime::FromParts(2026, 3, 2).Value - 0.2 / 86400}, 2},
        {CDateTime::FromParts(2026, 3, 2), CDateTime::FromParts(2026, 3, 1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SalesPeriodDays(c.From, c.To), c.Days) << c.Days;
}

TEST_F(LowQtyTest, EachTickedRuleListsItsProductsOnceAndADiscontinuedOneNever) {
    AddStocks({{1, 0}, {0, 0}, {-2, 0}, {5, 5}, {4, 5}, {20, 0}, {70, 0}});
    Add({"Q900", "Gone", -5, 0, 0, 0, "", 0, 0, kProductDiscontinued, 10});
    // One figure for each product by position: P005, P006 and the discontinued Q900 each sold 60.
    const std::vector<float> sold = {0, 0, 0, 0, 0, 60, 60, 60};
    // The rules are three ticks, for quantity, order point and days, then the quantity and the
    // days. Each comparison is strict: P000 with stock 1 is not below 1, and P003 with 5 is not
    // below its order point of 5. 60 sold in 30 days is 2 a day, so 30 days need 60: P005 with 20
    // is listed, P006 with 70 is not.
    const struct {
        CLowQtyRules Rules;
        std::vector<std::string> Items;
    } cases[] = {
        {{true, false, false, 1, 30}, {"P001", "P002"}},
        {{false, true, false, 1, 30}, {"P002", "P004"}},
        {{false, false, true, 1, 30}, {"P002", "P005"}},
        {{true, true, true, 1, 30}, {"P001", "P002", "P004", "P005"}},
        {{false, false, false, 1, 30}, {}},
    };
    for (const auto& c : cases) {
        // Starts as true to show that the search itself resets it.
        bool full = true;
        const std::vector<CLowQtyRow> rows = FindLowStock(c.Rules, sold, 30, full);
        EXPECT_EQ(Items(rows), c.Items);
        EXPECT_FALSE(full);
    }
    bool full = false;
    const std::vector<CLowQtyRow> rows = FindLowStock({false, false, true, 1, 30}, sold, 30, full);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(FormatQty(rows[1].Suggest), "40.00");
    EXPECT_EQ(rows[1].Sold, 60);
    EXPECT_EQ(rows[0].Suggest, 2) << "negative stock without sales suggests bringing it to 0";
}

TEST_F(LowQtyTest, TheListStopsAtATousandRows) {
    for (int n = 0; n < 1001; ++n) Add({("X" + std::to_string(1000 + n)).c_str(), "Low", 0});
    bool full = false;
    EXPECT_EQ(FindLowStock({true, false, false, 1, 30}, {}, 1, full).size(), 1000u);
    EXPECT_TRUE(full);
}

TEST_F(LowQtyTest, ARowIsTakenWholeFromTheRecordAnotherRegisterMovedThere) {
    AddStocks({{5, 0}, {0, 0}, {9, 0}});
    // A forked child holds just the thread that forked, and a lock taken by another thread would
    // stay locked in it.
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // Another register deletes the first product: the last one moves into its position.
    ASSERT_EQ(RunInChild([] {
                  // The child is a separate process whose failed checks the test would not see, so
                  // it answers with a code: 1 when the product is not found or not deleted.
                  CProduct p;
                  if (p.ReadByItemNumber("P000") < 0) return 1;
                  return p.Delete() ? 0 : 1;
              }),
              0);
    bool full = false;
    const std::vector<CLowQtyRow> rows = FindLowStock({true, false, false, 10, 30}, {}, 1, full);
    ASSERT_EQ(rows.size(), 2u);
    // P002 with 9 now lies where P000 with 5 was; a row that mixed the old position with the new
    // record would show a stock that is not its own.
    for (const CLowQtyRow& r : rows) EXPECT_EQ(r.Stock, Stored(r.Item).Stock) << r.Item;
}

TEST_F(LowQtyTest, TheReportCutsItsColumnsAndPrintsPortrait) {
    const CReportFields print = InventoryReportPrint({{"ABCDEFGHIJKLMNOP", "Colombian Dark Roast Beans", "12345678.00",
                                                     "1.00", "2.00", "3.00", "4.00"}});
    EXPECT_EQ(print.Title, "\nInventory Report\n\n" + FormatDateTime(CDateTime::Now(), 2) + "\n\n");
    EXPECT_EQ(print.Header, "Vare#\tBeskrivelse\tLager\tOrder Point\tSolgt\tSuggest\tOrdre\n");
    // Texts are cut one short of the column width: 13 characters in 14, 23 in 24, 7 in 8. The
    // stock is cut as text too, so 12345678.00 is shown as 1234567.
    EXPECT_EQ(print.Body, "ABCDEFGHIJKLM\tColombian Dark Roast Be\t1234567\t1.00\t2.00\t3.00\t4.00\n");
    const uint8_t widths[10] = {14, 24, 8, 8, 8, 8, 8, 8, 8, 8};
    const uint8_t aligns[10] = {0, 0, 2, 2, 2, 2, 2, 0, 2, 2};
    EXPECT_EQ(std::string(print.Widths, print.Widths + 10), std::string(widths, widths + 10));
    EXPECT_EQ(std::string(print.Aligns, print.Aligns + 10), std::string(aligns, aligns + 10));
    EXPECT_FALSE(print.Landscape);
}

TEST_F(LowQtyTest, TheWindowIsMadeOnceSearchesPrintsAndEmptiesItsPointerWhenDone) {
    AddStocks({{1, 0}, {0, 4}, {-2, 0}});
    CReportsSeen::Install();
    CUiDriver driver;
    // This window is not modal: it is made and handed back, so the test works it directly instead
    // of registering an act.
    CWnd* first = CreateLowStockWindow(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LowStockWindow, first);
    EXPECT_EQ(CreateLowStockWindow(nullptr), first) << "a second command while it is open makes none";
    CWindowProbe d(first);
    EXPECT_EQ(d.Caption(), "Low Inventory Check");
    EXPECT_EQ(d.Text(IDC_LQ_BELOW_QTY), "If Lager is below Qty");
    EXPECT_EQ(d.Text(IDC_LQ_BELOW_POINT), "If Lager is below Order Point");
    EXPECT_EQ(d.Text(IDC_LQ_BELOW_DAYS), "If Lager is below estimated Days of inventory");
    for (int box : {IDC_LQ_BELOW_QTY, IDC_LQ_BELOW_POINT, IDC_LQ_BELOW_DAYS}) EXPECT_EQ(d.Checked(box), BST_UNCHECKED);
    EXPECT_EQ(d.Text(IDC_LQ_QTY), "1");
    EXPECT_EQ(d.Text(IDC_LQ_DAYS), "30");
    auto* list = dynamic_cast<CListCtrl*>(first->GetDlgItem(IDC_LQ_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetColumnCount(), 7);
    const int widths[7] = {93, 200, 51, 51, 51, 51, 51};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
    EXPECT_TRUE(first->GetExStyle() & WS_EX_TOPMOST);
    const CSize size = d.ClientSize();
    EXPECT_LE(size.cx, 1024);
    EXPECT_LE(size.cy, 740);
    ExpectTidyWindow(d, IDD_LOW_QTY, "Low Inventory Check");

    d.Check(IDC_LQ_BELOW_QTY);
    d.Check(IDC_LQ_BELOW_POINT);
    d.Click(IDC_LQ_SEARCH);
    ASSERT_EQ(d.RowCount(IDC_LQ_LIST), 2);
    EXPECT_EQ(d.RowText(IDC_LQ_LIST, 0, 0), "P001");
    EXPECT_EQ(d.RowText(IDC_LQ_LIST, 0, 3), "4.00");
    EXPECT_EQ(d.RowText(IDC_LQ_LIST, 1, 2), "-2.00");
    EXPECT_TRUE(d.SavePng(Png("low_inventory_check.png")));

    d.Click(IDC_LQ_PRINT);
    ASSERT_EQ(CReportsSeen::Printed.size(), 1u);
    // Nothing was sold, so P001 gets no suggestion despite its order point of 4, while P002 gets
    // the 2 that bring it to 0.
    EXPECT_EQ(CReportsSeen::Printed[0].Body,
              "P001\tP001\t0.00\t4.00\t0.00\t0.00\t0.00\nP002\tP002\t-2.00\t0.00\t0.00\t2.00\t0.00\n");

    // Escape and OK both have to empty the pointer; otherwise the next command would be handed a
    // window that is closed.
    d.Key(VK_ESCAPE);
    EXPECT_EQ(LowStockWindow, nullptr);
    CWnd* second = CreateLowStockWindow(nullptr);
    ASSERT_NE(second, nullptr);
    CWindowProbe(second).Click(IDOK);
    EXPECT_EQ(LowStockWindow, nullptr);
}

TEST_F(LowQtyTest, TheQuantityIsReadInTheUsersLocale) {
    SetUserLocale("da_DK");
    InitNumberFormats();
    AddStocks({{0.25f, 0}, {0.5f, 0}});
    CUiDriver driver;
    CWnd* window = CreateLowStockWindow(nullptr);
    ASSERT_NE(window, nullptr);
    CWindowProbe d(window);
    // Read as one half, this lists 0.25 and not 0.5. Stopping at the comma would give 0 and list
    // neither.
    d.SetText(IDC_LQ_QTY, "0,5");
    d.Check(IDC_LQ_BELOW_QTY);
    d.Click(IDC_LQ_SEARCH);
    ASSERT_EQ(d.RowCount(IDC_LQ_LIST), 1);
    EXPECT_EQ(d.RowText(IDC_LQ_LIST, 0, 0), "P000");
    d.Click(IDOK);
}
