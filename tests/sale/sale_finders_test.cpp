/*
 * Drives the windows that look up saved sales, and the scan behind one of them, against sales
 * written to a fresh store. A test saves its sales first, registers a handler for the dialog, and
 * then runs DoModal, which calls the handler to check the rows and make a choice. The choice is
 * read from the dialog object or its target sale afterwards. Invoice numbers start at 0 in each
 * test and follow the order of saving, so the expected rows rest on that order.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "resources/sale_finders.h"
#include "sale/sale.h"
#include "sale/sale_finders.h"
#include "sale/sales_search.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Gives each test a store of its own and the default terms that the windows take their words from.
class SaleFindersTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        TermTable.BuildDefaultTerms();
    }
    // A saved sale: open or finished, its flags, cashier and a minute offset from now.
    int32_t AddSale(bool open, uint8_t flags = 0, uint8_t cashier = 0, double minutesAgo = 1) {
        CSale sale;
        const int32_t n = sale.NewInvoice();
        sale.Open = open ? 1 : 0;
        sale.Paid = open ? 0 : 1;
        sale.Flags = flags;
        sale.Cashier = cashier;
        sale.Total = 16.21f;
        // Times count in days, so minutes are divided by 1440: 75 minutes ago is about 0.052 days
        // back.
        sale.SaleTime.Value = CDateTime::Now().Value - minutesAgo / 1440.0;
        // Saving must keep the number that NewInvoice gave out, as the tests name sales by it.
        EXPECT_EQ(sale.Save(), n);
        return n;
    }
    static void ExpectFits(CWindowProbe& d, UINT id, const std::string& name) {
        const CSize size = d.ClientSize();
        // The windows must fit a 1024 x 740 area.
        EXPECT_LE(size.cx, 1024) << name;
        EXPECT_LE(size.cy, 740) << name;
        ExpectTidyWindow(d, id, name);
        EXPECT_TRUE(d.SavePng(Png(name + ".png")));
    }
};

TEST_F(SaleFindersTest, FindOpenSalesListsOnlyOpenSalesNotExcludedAndReadsTheChosenOne) {
    AddSale(true);
    AddSale(false);
    AddSale(true);
    AddSale(true);
    CSale target;
    CFindOpenSales find;
    find.TargetSale = &target;
    // Sales 0, 2 and 3 are open and 1 is finished; leaving out 2 gives rows 3 and 0. Sale 0 still
    // shows, so unset entries do not count as number 0.
    find.ExcludedInvoices[0] = 2;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_OPEN_SALES, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_FO_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_FO_LIST, 0, 0), "00003") << "newest first";
        EXPECT_EQ(d.RowText(IDC_FO_LIST, 1, 0), "00000");
        ExpectFits(d, IDD_FIND_OPEN_SALES, "find_open_sales");
        d.Click(IDC_FO_TODAY);
        EXPECT_EQ(d.RowCount(IDC_FO_LIST), 2);
        d.PickRow(IDC_FO_LIST, 0);
    });
    EXPECT_EQ(find.DoModal(), IDOK);
    // Picking the row reads the sale into TargetSale, which the caller supplies and must keep
    // alive while the window is up.
    EXPECT_EQ(target.InvoiceNumber, 3);
}

TEST_F(SaleFindersTest, SelectSaleLeavesOutWaitingTicketsAndShowsTheMinutesPart) {
    AddSale(true, 0, 0, 75);
    AddSale(true, kSaleWaiting);
    AddSale(false);
    CGetSaleMini select;
    CUiDriver driver;
    driver.OnDialog(IDD_SELECT_SALE, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_SM_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_SM_LIST, 0, 0), "2");
        EXPECT_EQ(d.RowText(IDC_SM_LIST, 0, 1), "Yes");
        EXPECT_EQ(d.RowText(IDC_SM_LIST, 1, 0), "0");
        // 75 minutes are 1 hour 15, and this column holds the 15.
        EXPECT_EQ(d.RowText(IDC_SM_LIST, 1, 5), "15") << "75 minutes show their minutes part";
        ExpectFits(d, IDD_SELECT_SALE, "select_sale");
        d.Click(IDOK);  // no row chosen: stays open
        d.DoubleClickRow(IDC_SM_LIST, 1);
    });
    EXPECT_EQ(select.DoModal(), IDOK);
    // 0 is a real invoice number here, so it cannot be taken to mean that nothing was chosen;
    // DoModal's result tells that.
    EXPECT_EQ(select.ChosenInvoice, 0);
}

TEST_F(SaleFindersTest, SelectSaleReadsTheLast500AndListsAtMost200) {
    // Numbers run from 0 to 509, so the last 500 begin at 10 and just miss cashier 3, who has 0 to
    // 9.
    for (int n = 0; n < 510; ++n) AddSale(n % 2 == 0, 0, static_cast<uint8_t>(n < 10 ? 3 : 1));
    std::vector<int32_t> listed;
    CMiniListOptions options;
    options.Flags = kListCashierOnly;
    options.Cashier = 3;
    ScanMiniSales(options, [&](const CSale& s) { listed.push_back(s.InvoiceNumber); });
    EXPECT_TRUE(listed.empty()) << "cashier 3 sold only before the last 500";
    options.Flags = 0;
    // The list is still empty from the first scan, so front() is this scan's first sale, the
    // newest.
    const CSaleScan scan = ScanMiniSales(options, [&](const CSale& s) { listed.push_back(s.InvoiceNumber); });
    EXPECT_EQ(scan.Rows, 200);
    EXPECT_EQ(listed.front(), 509);
}

TEST_F(SaleFindersTest, FindItemInSaleGivesARowPerSoldLine) {
    CSale sale;
    sale.NewInvoice();
    // Slots 0 and 2 hold the product with another one between them, so the same invoice must come
    // up twice.
    for (int slot : {0, 2}) {
        sale.Items[slot].Product = 4;
        sale.Items[slot].Qty = slot + 1.0f;
        SetFieldText(sale.Items[slot].ItemNumber, "MUG");
    }
    sale.Items[1].Product = 5;
    SetFieldText(sale.Items[1].ItemNumber, "CUP");
    // 0 is the number of the first sale, not a success code.
    ASSERT_EQ(sale.Save(), 0);
    AddSale(false);
    // The finished sale just added has number 1, so the current sale differs from the one listed.
    LocalSet.CurrentInvoice = 1;
    CListSalesWithItem list;
    list.ItemProductNumber = 4;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_ITEM_IN_SALE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), TermTable.Term(553));
        ASSERT_EQ(d.RowCount(IDC_FI_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_FI_LIST, 0, 0), "000000");
        EXPECT_EQ(d.RowText(IDC_FI_LIST, 1, 0), "000000");
        ExpectFits(d, IDD_FIND_ITEM_IN_SALE, "find_item_in_sale");
        // Enter is pressed without picking a row first, so the choice falls to CurrentInvoice
        // rather than to a listed sale.
        d.Key(VK_RETURN);
    });
    EXPECT_EQ(list.DoModal(), IDOK);
    EXPECT_EQ(list.ChosenInvoice, 1) << "Enter keeps the current sale";
}

}  // namespace
