// Group sales: the products sold in 3-5 May 2021 grouped by size and color, in the "Custom"
// window and as the report it sends.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/group_sales.h"
#include "resources/group_sales.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

CDateTime May(int day, int hour = 0, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2021, 5, day, hour, minute, second);
}

// The name ends in the value of the environment variable, or in "default" when it is unset, so
// pictures from differently named screens do not overwrite each other: group_sales_default.png,
// for example, in the working directory.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

struct CGroupLine {
    uint16_t Product;
    float Qty, Price, Amount;
    // Lines are untaxed unless they say otherwise; code 1 takes the 25 % that Store sets as the
    // first rate.
    uint8_t TaxCode = 0;
};

using Rows = std::vector<CGroupRow>;

// en_US numbers, the Danish words, quantity decimals 2. Mod 1 S, M, L; Mod 2 Red, Blue;
// T1 (S, Red, stock 5), T2 (M, Red, 3), T3 (S, Blue, 4), T4 (L, Blue, 2), C1 (no attributes, 10).
class GroupSalesTest : public SaleStoreTest {
protected:
    // The product capacity is set before LoadProducts, and the lists are filled before the
    // products, because each product stores the ids of its size and color.
    void SetUp() override {
        SaleStoreTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 100;
        Head.QtyDecimals = 2;
        Head.TaxMode = 0;
        Head.ApplyForcedValues();
        ASSERT_EQ(Head.Save(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        ASSERT_EQ(LoadProducts(), "");
        CListTable sizes, colors;
        for (const char* name : {"S", "M", "L"}) sizes.Add(name, "", 0, "Mod 1");
        for (const char* name : {"Red", "Blue"}) colors.Add(name, "", 0, "Mod 2");
        const auto id = [](const CListTable& list, const char* name) { return list.GetID(name); };
        T1 = AddProduct("T1", 5, id(sizes, "S"), id(colors, "Red"));
        T2 = AddProduct("T2", 3, id(sizes, "M"), id(colors, "Red"));
        T3 = AddProduct("T3", 4, id(sizes, "S"), id(colors, "Blue"));
        T4 = AddProduct("T4", 2, id(sizes, "L"), id(colors, "Blue"));
        C1 = AddProduct("C1", 10, 0, 0);
        // Takes the report in place of its window and keeps a copy for the checks. Sent is static,
        // so the lambda needs no capture.
        SetReportWindow([](CReportFields& fields) { Sent = fields; });
    }
    void TearDown() override {
        // An empty function takes the hook off again, so that a later test's report does not land
        // in Sent.
        SetReportWindow({});
        SetUserLocale("");
        SaleStoreTest::TearDown();
    }
    // Not cleared between tests, so read it only after the test itself has sent a report.
    static inline CReportFields Sent;
    uint16_t T1 = 0, T2 = 0, T3 = 0, T4 = 0, C1 = 0;

    // An attribute of 0 means none, as for C1. A failed Add is reported by EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    static uint16_t AddProduct(const char* item, float stock, uint8_t size, uint8_t color) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, item);
        p.Stock = stock;
        p.ModChoices[0] = size;
        p.ModChoices[1] = color;
        EXPECT_TRUE(p.Add()) << item;
        return p.ProductNumber;
    }
    // The sale discount is a percentage here. Tax and total are not filled in; the expected
    // amounts follow from the lines, the discount and the tax rate.
    static void Store(CDateTime date, float saleDiscount, std::vector<CGroupLine> lines, bool open = false) {
        auto sale = std::make_unique<CSaleRecord>();
        ASSERT_GE(sale->NewInvoice(), 0);
        sale->SaleTime = date;
        sale->Open = open ? 1 : 0;
        sale->TaxRate1 = 25;
        sale->SaleDiscountPercent = saleDiscount;
        for (size_t k = 0; k < lines.size(); ++k) {
            CSaleItem& item = sale->Items[k];
            item.Product = lines[k].Product;
            item.Qty = lines[k].Qty;
            item.Price = lines[k].Price;
            item.Amount = lines[k].Amount;
            // A line whose amount differs from quantity times price is marked with 10 % discount:
            // 3 * 10 = 30 against 27. The comparison is exact, so use values a float holds
            // exactly, such as 2.50.
            item.Discount = lines[k].Qty != 0 && lines[k].Amount != lines[k].Qty * lines[k].Price ? 10 : 0;
            item.TaxCode = lines[k].TaxCode;
            // This text never equals the item number of the product, such as T1, so the groups
            // have to find the product by its number.
            SetFieldText(item.ItemNumber, "P" + std::to_string(lines[k].Product));
        }
        ASSERT_GE(sale->Save(), 0);
    }
    // T4 is sold once and returned once, so it ends at zero and leaves the groups together with
    // its stock of 2. The nine T1 are on an open sale and do not count. The last sale falls on the
    // final second of the period and does.
    void StoreTheSales() {
        Store(May(3, 10), 0, {{T1, 2, 10, 20}, {C1, 4, 2.50f, 10}});
        Store(May(4, 10), 10, {{T2, 1, 10, 10}});
        Store(May(4, 11), 0, {{T3, 3, 10, 27}});
        Store(May(4, 12), 0, {{T4, 1, 10, 10}});
        Store(May(4, 13), 0, {{T4, -1, 10, -10}});
        Store(May(4, 14), 0, {{T1, 9, 10, 90}}, true);
        Store(May(5, 23, 59, 59), 0, {{T3, 1, 10, 10}});
    }
    // The boxes run size, color and then the other two, while the cells of a row run the other
    // way: box 0 fills cell 3 and box 1 fills cell 2. Stock, sold and amount follow in cells 4 to
    // 6.
    static Rows Build(std::array<bool, kGroupAttributes> ticked, CGroupFilters filters = {}) {
        Rows rows;
        EXPECT_TRUE(BuildGroupSales(May(3), May(5, 23, 59, 59), filters, ticked, rows));
        return rows;
    }
};

TEST_F(GroupSalesTest, WithoutABoxAllProductsSoldAreOneGroupAboveAnEmptyRow) {
    StoreTheSales();
    // Outside the period, on either side.
    Store(May(2, 23, 59, 59), 0, {{T1, 1, 10, 10}});
    Store(May(6), 0, {{T1, 1, 10, 10}});
    // Stock is 5 + 3 + 4 + 10 = 22 without T4, sold is 2 + 4 + 1 + 3 + 1 = 11, and the amount is
    // 20 + 10 + 9 + 27 + 10 = 76; the 9 is T2's 10 less the sale discount of 10 %.
    EXPECT_EQ(Build({}), (Rows{{"", "", "", "", "22.00", "11.00", "76.00"}, {}}));
}

TEST_F(GroupSalesTest, SizesRunWithinColorsAndAColorNamesOnlyTheFirstRowOfItsBlock) {
    StoreTheSales();
    // C1 has neither size nor color and is left out, so the amounts add up to 66 and not 76. L is
    // missing because T4 came to zero.
    EXPECT_EQ(Build({true, true, false, false}),
              (Rows{{"", "", "Red", "S", "5.00", "2.00", "20.00"},
                    {"", "", "", "M", "3.00", "1.00", "9.00"},
                    {"", "", "Blue", "S", "4.00", "4.00", "37.00"}}));
    // With color alone the two Red rows merge: stock 5 + 3, sold 2 + 1, amount 20 + 9.
    EXPECT_EQ(Build({false, true, false, false}),
              (Rows{{"", "", "Red", "", "8.00", "3.00", "29.00"}, {"", "", "Blue", "", "4.00", "4.00", "37.00"}}));
}

TEST_F(GroupSalesTest, PricesWithTheirTaxesCountWithoutThemAfterTheSaleDiscount) {
    Head.TaxMode = 1;
    ASSERT_EQ(Head.Save(), 0);
    Store(May(3, 10), 10, {{T1, 2, 12.50f, 25, 1}});
    // The sale discount comes off first, 25 - 2.50 = 22.50, and then the 25 % tax is taken out:
    // 22.50 / 1.25 = 18.00.
    EXPECT_EQ(Build({}).front()[6], "18.00");
}

TEST_F(GroupSalesTest, SalesThatCannotBeReadAreSaidAndTheRowsStay) {
    StoreTheSales();
    CFile held;
    ASSERT_EQ(LocalSet.OpenFile(held, LocalSet.GetFileName("Invoices"), OpenFlags::ReadWrite), 0);
    SetSharingRetryBound(50);
    CUiDriver driver;
    // The answer is arranged beforehand, because the message box appears inside BuildGroupSales.
    driver.ExpectMessageBox("The sales could not be read.", IDOK);
    // A row from before the call shows whether a failed read leaves the caller's table alone.
    Rows rows{{"kept"}};
    EXPECT_FALSE(BuildGroupSales(May(3), May(5, 23, 59, 59), {}, {}, rows));
    SetSharingRetryBound(30000);
    EXPECT_EQ(rows, (Rows{{"kept"}}));
}

TEST_F(GroupSalesTest, TheWindowBuildsTheTableAndSendsItAsTheReport) {
    StoreTheSales();
    CUiDriver driver;
    // The steps are registered before DoModal, which returns only when the window has closed; they
    // run while it is open.
    driver.OnDialog(IDD_REPORT_CUSTOM1, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Custom");
        // Eleven characters cover the start date and the dash; the end date is not checked.
        EXPECT_EQ(d.Text(IDC_GS_PERIOD).substr(0, 11), "5/3/2021 - ");
        // The four boxes have consecutive ids in the order of the ticks, the reverse of the
        // report's columns.
        EXPECT_EQ(d.Text(IDC_GS_SIZE), "Str.");
        EXPECT_EQ(d.Text(IDC_GS_SIZE + 1), "Farve");
        EXPECT_EQ(d.Text(IDC_GS_SIZE + 2), "Binding");
        EXPECT_EQ(d.Text(IDC_GS_SIZE + 3), "Udgave");
        EXPECT_FALSE(d.IsVisible(IDC_GS_PROGRESS));
        auto* list = static_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_GS_LIST));
        EXPECT_EQ(list->GetBkColor(), RGB(235, 255, 245));
        EXPECT_EQ(list->GetColumnWidth(0), 70);
        EXPECT_EQ(list->GetColumnWidth(6), 50);

        d.Click(IDC_GS_GO);
        // With no box ticked there is the one group and the empty row below it.
        ASSERT_EQ(d.RowCount(IDC_GS_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_GS_LIST, 0, 6), "76.00");
        EXPECT_EQ(d.RowText(IDC_GS_LIST, 1, 6), "");

        d.Check(IDC_GS_SIZE);
        d.Check(IDC_GS_SIZE + 1);
        d.Click(IDC_GS_GO);
        // The second run replaces the table instead of adding to it, hence three rows and not
        // five.
        ASSERT_EQ(d.RowCount(IDC_GS_LIST), 3);
        ExpectTidyWindow(d, IDD_REPORT_CUSTOM1, "group_sales");
        EXPECT_TRUE(d.SavePng(Png("group_sales")));
        d.Click(IDC_GS_SEND_TO);
        d.Click(IDOK);
    });
    CReportCustom1 window;
    window.DoModal();
    // The literal is split after \xf8 because the b that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(Sent.Header, "\r\nUdgave\tBinding\tFarve\tStr.\tLager\tSolgt\tBel\xf8" "b\r\n");
    // Empty cells keep their tabs, so the figures stay in their columns when the color is not
    // repeated.
    EXPECT_EQ(Sent.Body, "\t\tRed\tS\t5.00\t2.00\t20.00\r\n\t\t\tM\t3.00\t1.00\t9.00\r\n\t\tBlue\tS\t4.00\t4.00\t37.00\r\n");
    EXPECT_TRUE(Sent.Title.starts_with("Product Sales by Group\r\n" + FormatDateTime(CDateTime::Now(), 0) + "\r\n\r\n"));
    EXPECT_NE(Sent.Title.find("\r\nForfatter       \r\n"), std::string::npos) << Sent.Title;
    EXPECT_EQ(Sent.Slot, 0x17);
    // The four attribute columns have alignment 0 and the three figures 2; the places after the
    // seventh column hold 2 as well.
    EXPECT_EQ(std::vector<uint8_t>(Sent.Aligns, Sent.Aligns + 10), (std::vector<uint8_t>{0, 0, 0, 0, 2, 2, 2, 2, 2, 2}));
}

}  // namespace
