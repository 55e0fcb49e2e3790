/*
 * Saves small sales and checks the tab-separated text that the two exports write from them: one
 * row per sale in the summary, one per sold line in the products export. An export restricted to
 * new sales marks each sale it writes in ExportFlags, with a separate flag per format, and leaves
 * it out the next time.
 */
#include <string>

#include "platform/text.h"
#include "sale/sale.h"
#include "sale/sales_export.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

class SalesExportTest : public SaleStoreTest {
protected:
    // A sale of the day given, with one sold line per description.
    int32_t AddSale(int day, bool open, std::initializer_list<const char*> lines) {
        CSale sale;
        // Numbers start at 0 in each test's store, which is why the tests can name invoices 0 and
        // 1 directly.
        const int32_t n = sale.NewInvoice();
        sale.SaleTime = CDateTime::FromParts(2026, 3, day, 10, 15);
        sale.Open = open ? 1 : 0;
        sale.Paid = open ? 0 : 1;
        sale.Total = 12.5f;
        int slot = 0;
        for (const char* text : lines) {
            CSaleItem& item = sale.Items[slot++];
            item.Product = 1;
            item.Qty = 2;
            item.Price = 1.25f;
            SetFieldText(item.ItemNumber, text);
            // The tab would split the description into two columns; the export drops it, so the
            // rows expected below read "A1mug".
            SetFieldText(item.Description, std::string(text) + "\tmug");
        }
        EXPECT_EQ(sale.Save(), n);
        return n;
    }
    std::string Out() const { return Data + "export.txt"; }
    // Counts line ends; the header row has one too, so an export without sales gives 1.
    static int Lines(const std::string& text) {
        int lines = 0;
        for (char c : text) lines += c == '\n';
        return lines;
    }
};

TEST_F(SalesExportTest, SoldProductsGiveALinePerSoldLineOfTheFinishedSalesInTheRange) {
    AddSale(1, false, {"A1", "B2"});
    AddSale(2, true, {"C3"});  // open: never exported
    AddSale(9, false, {"D4"});  // after the range
    ASSERT_TRUE(ExportProductsSold(Out(), CDateTime::FromParts(2026, 3, 1, 0, 0), CDateTime::FromParts(2026, 3, 5, 0, 0), false));
    const std::string text = ReadText(Out());
    // Amount is quantity times price, 2 x 1.25 = 2.50. Cost is 0.00 and the customer is blank
    // because AddSale sets neither.
    EXPECT_EQ(text, "Invoice\tDate\tItem#\tDescription\tQty\tPrice\tAmount\tCost\tCustomer\r\n"
                    "0\t2026-03-01 10:15\tA1\tA1mug\t2\t1.25\t2.50\t0.00\t\r\n"
                    "0\t2026-03-01 10:15\tB2\tB2mug\t2\t1.25\t2.50\t0.00\t\r\n");
}

TEST_F(SalesExportTest, NewSalesAreExportedOnceInEachFormat) {
    AddSale(1, false, {"A1"});
    AddSale(2, false, {"B2", "C3"});
    // Invalid dates at both ends leave the range open, so only the export marks decide which sales
    // are written.
    const CDateTime none = CDateTime::Invalid();
    ASSERT_TRUE(ExportSalesSummary(Out(), none, none, true));
    EXPECT_EQ(Lines(ReadText(Out())), 3);
    ASSERT_TRUE(ExportSalesSummary(Out(), none, none, true));
    EXPECT_EQ(Lines(ReadText(Out())), 1) << "the header row only";
    // The other format keeps its own mark.
    ASSERT_TRUE(ExportProductsSold(Out(), none, none, true));
    // The header and three sold lines: the marks left by the summary do not hold these sales back.
    EXPECT_EQ(Lines(ReadText(Out())), 4);
    CSale sale;
    ASSERT_TRUE(sale.ReadHeader(1));
    EXPECT_EQ(sale.ExportFlags, kExportedSalesSummary | kExportedProductsSold);
}

TEST_F(SalesExportTest, AFileThatCannotBeMadeMarksNothing) {
    AddSale(1, false, {"A1"});
    CUiDriver driver;
    driver.ExpectMessageBox(kExportFileError, IDOK);
    EXPECT_FALSE(ExportSalesSummary(Data + "no/such/folder/x.txt", CDateTime::Invalid(), CDateTime::Invalid(), true));
    CSale sale;
    ASSERT_TRUE(sale.ReadHeader(0));
    // The sale stays unmarked, so a later export of new sales still includes it.
    EXPECT_EQ(sale.ExportFlags, 0);
}

}  // namespace
