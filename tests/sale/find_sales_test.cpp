#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "resources/find_sales.h"
#include "sale/find_sales.h"
#include "sale/sale.h"
#include "sale/sales_search.h"
#include "store/globalsettings.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

class FindSalesTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        TermTable.BuildDefaultTerms();
    }
    int32_t AddFinished(int hour, float total, uint8_t paymentCount) {
        CSale sale;
        const int32_t n = sale.NewInvoice();
        CDateTime::Parts p;
        CDateTime::Now().GetParts(p);
        sale.SaleTime = CDateTime::FromParts(p.Year, p.Month, p.Day, hour, 0);
        sale.Open = 0;
        sale.Paid = paymentCount ? 1 : 0;
        sale.PaymentCount = paymentCount;
        sale.Total = total;
        sale.Register = 3;
        EXPECT_EQ(sale.Save(), n);
        return n;
    }
};

TEST_F(FindSalesTest, TheFullFormListsTodaysSalesAndASearchListsThemAll) {
    AddFinished(0, 5, 1);  // 00:30 is before the initial list's start of the day
    AddFinished(9, 16.21f, 0);
    CFindSales find;
    find.SelectedInvoice = 7;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Sales Control");
        ASSERT_EQ(d.RowCount(IDC_FS_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_FS_LIST, 0, 0), "00001");
        EXPECT_EQ(d.RowText(IDC_FS_LIST, 0, 8), "3");
        EXPECT_TRUE(d.IsVisible(IDC_FS_TOTAL));
        EXPECT_TRUE(d.SavePng(Png("sales_control.png")));
        d.Check(IDC_FS_LAST2000, false);
        d.Click(IDC_FS_SEARCH);
        ASSERT_EQ(d.RowCount(IDC_FS_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_FS_LIST, 0, 5), kNotPaidText);
        d.PickRow(IDC_FS_LIST, 1);
        EXPECT_EQ(find.SelectedInvoice, 0);
        d.DragColumnDivider(IDC_FS_LIST, 7, 300);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(find.DoModal(), IDCANCEL);
    CGlobalSettings stored;
    stored.Load();
    EXPECT_EQ(stored.SalesSearchWidths[7], 255) << "a byte keeps no more";
    EXPECT_EQ(stored.SalesSearchWidths[0], 55);
}

TEST_F(FindSalesTest, FindModeHidesTheTotalsAndAnEmptyListPrintsNothing) {
    CFindSales find;
    find.FindMode = 1;
    find.OpenOnly = 1;
    CUiDriver driver;
    driver.ExpectMessageBox("There are no Sales listed to print.", IDOK);
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Find Sales");
        for (int id : {IDC_FS_TOTAL, IDC_FS_OVERDUE, IDC_FS_BALANCE, IDC_FS_MARGIN}) EXPECT_FALSE(d.IsVisible(id)) << id;
        EXPECT_EQ(d.Checked(IDC_FS_OPEN), 1);
        EXPECT_TRUE(d.SavePng(Png("find_sales.png")));
        d.Click(IDC_FS_PRINT);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(find.DoModal(), IDCANCEL);
}

TEST(SalesListReport, TitleHeaderAndTheFullRowToo) {
    CSalesListRow row;
    for (int c = 0; c < kSalesListColumns; ++c) row[static_cast<size_t>(c)] = std::string(1, static_cast<char>('a' + c));
    CSalesListRow full;
    full[0] = kListFullItem;
    const std::string text = SalesListReport({row, full});
    EXPECT_EQ(text.substr(text.find('\n') + 1), "a\tb\tc\td\te\tf\tg\th\n!!! List is full\t\t\t\t\t\t\t\n");
    EXPECT_EQ(text.substr(0, 2), "#\t");
    EXPECT_EQ(SalesListTitle(CDateTime::Now()).substr(0, 17), "\r\nSales Summary\r\n");
    EXPECT_EQ(ListedInvoice("00042"), 42);
    EXPECT_EQ(ListedInvoice(kListFullItem), -1) << "the full row names no sale";
}

}  // namespace
