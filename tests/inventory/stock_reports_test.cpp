// The valuation by supplier, the stock status and the shortage report, as they are handed to
// the report window.
#include "inventory/stock_reports.h"
#include "platform/file.h"
#include "reportview/report_frame.h"
#include "resources/report_windows.h"
#include "stock_fixture.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each product stands for one case: A100 has an average cost, B200 has none and falls back on its
// cost, C300 is a service, and D400 has no supplier. Supplier 3 has no products. The rows are
// filled by position, so the last number of A100 and B200 is the order point.
class StockReportsTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        SetList(VendorList, {{1, "Nordkaffe"}, {2, "Tehuset"}, {3, "Empty"}});
        SetList(CatList, {{1, "Kaffe"}, {2, "Te"}});
        Add({"A100", "Coffee", 10, 2.50f, 2.50f, 5.00f, "", 1, 1, 0, 12});
        Add({"B200", "Tea", 4, 0, 3.00f, 8.00f, "", 2, 2, 0, 2});
        Add({"C300", "Gift wrap", 0, 0, 0, 1.00f, "", 1, 1, kProductService});
        Add({"D400", "Mug", 2, 4.00f, 4.00f, 10.00f, "", 0, 1});
    }
};

}  // namespace

TEST_F(StockReportsTest, TheValuationGroupsTheTrackedStockBySupplierAndCategoryWithItsShares) {
    CReportFields report;
    ASSERT_TRUE(BuildValuationBySupplier(report));
    EXPECT_EQ(report.Title, "Inventory Valuation Detail\r\n" + FormatDateTime(CDateTime::Now(), 2) + "\r\n\r\n");
    EXPECT_EQ(report.Header, "\tBeskrivelse\tLager\tAvg Cost\tAsset\t%Asset\tPris\tSalgspris\tSalgspris%\r\n");
    EXPECT_EQ(report.Slot, 0x0b);
    // In this table 0 aligns a column left and 2 right. The ten bytes are compared as strings
    // built from a range, because a zero would end an ordinary C string.
    const uint8_t aligns[10] = {0, 0, 2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(std::string(report.Aligns, report.Aligns + 10), std::string(aligns, aligns + 10));
    // The line under the rows leaves the price column blank, as the totals do: a sum of unit
    // prices would mean nothing.
    const std::string rule = "\t\t__\t__\t__\t__\t\t__\t__--\r\n";
    // Asset is stock times average cost: 10 x 2.50 = 25, 4 x 3.00 = 12 and 2 x 4.00 = 8, in all
    // 45, so Nordkaffe's share is 25 / 45 = 55.56%. Sales value uses the price: 50 + 32 + 20 =
    // 102, and 50 / 102 = 49.02%. The average in a total is asset over stock, 45 / 16 = 2.81. The
    // service and the supplier without products do not appear. The escape \370 is the Latin-1 byte
    // for ø.
    EXPECT_EQ(report.Body,
              "Leverand\370r: Nordkaffe\t\t\t\t\t\t\t\t\r\n"
              "Kategori: Kaffe\t\t\t\t\t\t\t\t\r\n"
              "A100\tCoffee\t10.00\t2.50\t25.00\t55.56\t5.00\t50.00\t49.02\r\n" +
                  rule + "Kaffe Total\t\t10.00\t2.50\t25.00\t55.56\t\t50.00\t49.02\r\n\r\n" +
                  "Nordkaffe Total\t\t10.00\t2.50\t25.00\t55.56\t\t50.00\t49.02\r\n\r\n"
                  "Leverand\370r: Tehuset\t\t\t\t\t\t\t\t\r\n"
                  "Kategori: Te\t\t\t\t\t\t\t\t\r\n"
                  "B200\tTea\t4.00\t3.00\t12.00\t26.67\t8.00\t32.00\t31.37\r\n" +
                  rule + "Te Total\t\t4.00\t3.00\t12.00\t26.67\t\t32.00\t31.37\r\n\r\n" +
                  "Tehuset Total\t\t4.00\t3.00\t12.00\t26.67\t\t32.00\t31.37\r\n\r\n"
                  "Unassigned\t\t\t\t\t\t\t\t\r\n"
                  "D400\tMug\t2.00\t4.00\t8.00\t17.78\t10.00\t20.00\t19.61\r\n" +
                  rule + "Unassigned Total\t\t2.00\t4.00\t8.00\t17.78\t\t20.00\t19.61\r\n\r\n" +
                  "\r\nLager Total\t\t16.00\t2.81\t45.00\t100.00\t\t102.00\t100.00\r\n");
}

TEST_F(StockReportsTest, WithNoValueTheSharesAreAskedAndAnEmptyAverageStaysEmpty) {
    // With every tracked product at zero stock, both the asset and the sales total are 0 and no
    // share can be divided out.
    for (const char* item : {"A100", "B200", "D400"}) {
        CProduct p = Stored(item);
        p.Stock = 0;
        ASSERT_TRUE(p.Update());
    }
    // Supplier 2 leaves the list while B200 still refers to it, so B200 is neither in a section of
    // its own nor among the unassigned.
    SetList(VendorList, {{1, "Nordkaffe"}});
    CReportFields report;
    ASSERT_TRUE(BuildValuationBySupplier(report));
    // A product row shows its share as a question mark when the total is 0, but keeps its own
    // average of 2.50.
    EXPECT_TRUE(Has(report.Body, "A100\tCoffee\t0.00\t2.50\t0.00\t?\t5.00\t0.00\t?\r\n")) << report.Body;
    EXPECT_FALSE(Has(report.Body, "Tehuset")) << "a supplier not in the list has no section";
    // The totals behave differently from the rows: their shares read 0.00, and the average, which
    // would be 0 / 0, is left empty.
    EXPECT_TRUE(Has(report.Body, "Unassigned Total\t\t0.00\t\t0.00\t0.00\t\t0.00\t0.00\r\n")) << report.Body;
}

TEST_F(StockReportsTest, ProductsAnotherRegisterAddedMeanwhileAreValuedToo) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // The child process adds the product to the shared files while this process still holds the
    // list it loaded earlier, so the report has to read the newcomer itself. The child passes its
    // outcome back as its return value, 0 for a product added.
    ASSERT_EQ(RunInChild([] {
                  CProduct p;
                  p.TaxID = 0;
                  SetFieldText(p.ItemNumber, "E600");
                  SetFieldText(p.Description, "Fresh");
                  p.Stock = 3;
                  p.Cost = 1;
                  p.Prices[0] = 2;
                  p.Vendors[0] = 2;
                  p.Category = 2;
                  return p.Add() ? 0 : 1;
              }),
              0);
    CReportFields report;
    ASSERT_TRUE(BuildValuationBySupplier(report));
    // E600 has no average, so its cost of 1.00 is used. It raises the totals to 48 and 108: 3 / 48
    // = 6.25% and 6 / 108 = 5.56%.
    EXPECT_TRUE(Has(report.Body, "E600\tFresh\t3.00\t1.00\t3.00\t6.25\t2.00\t6.00\t5.56\r\n")) << report.Body;
}

TEST_F(StockReportsTest, TheStockStatusShowsEveryProductOfASectionWithHowFarItIsShort) {
    CReportFields report;
    std::string html;
    ASSERT_TRUE(BuildStockStatusReport(report, &html));
    EXPECT_EQ(report.Title, "Inventory Stock Status\r\n" + FormatDateTime(CDateTime::Now(), 2) + "\r\n\r\n");
    EXPECT_EQ(report.Header, "\tBeskrivelse\tLager\tOrder Point\tShort\r\n");
    EXPECT_EQ(report.Slot, 0x0d);
    // Short is the order point less the stock, never below 0: 12 - 10 = 2.00 for A100, while B200
    // with 4 against 2 shows 0.00. Unlike the valuation, this report lists the service C300 but
    // leaves out D400, which has no supplier, so the stock total is 10 + 4 = 14.
    EXPECT_EQ(report.Body,
              "Leverand\370r: Nordkaffe\t\t\t\t\r\n"
              "Kategori: Kaffe\t\t\t\t\r\n"
              "A100\tCoffee\t10.00\t12.00\t2.00\r\n"
              "C300\tGift wrap\t0.00\t0.00\t0.00\r\n"
              "\t\t__\t\t__--\r\n"
              "Kaffe\tTotal\t10.00\t\t2.00\r\n\r\n"
              "Nordkaffe\tTotal\t10.00\t\t2.00\r\n\r\n"
              "Leverand\370r: Tehuset\t\t\t\t\r\n"
              "Kategori: Te\t\t\t\t\r\n"
              "B200\tTea\t4.00\t2.00\t0.00\r\n"
              "\t\t__\t\t__--\r\n"
              "Te\tTotal\t4.00\t\t0.00\r\n\r\n"
              "Tehuset\tTotal\t4.00\t\t0.00\r\n\r\n"
              "\tTotal\t14.00\t\t2.00\r\n\r\n");
    EXPECT_TRUE(html.starts_with("Inventory Stock Status<br>")) << html;
    EXPECT_TRUE(Has(html, "<tr><td>A100</td><td>Coffee</td><td>10.00</td><td>12.00</td><td>2.00</td></tr>")) << html;
    EXPECT_TRUE(html.ends_with("<tr><td colspan=5><hr></td></tr><tr><td></td><td>Total</td><td>14.00</td><td></td>"
                               "<td>2.00</td></tr></table>"))
        << html;
    // The title's line ends become <br> in the HTML, so no plain line end may be left anywhere in
    // it.
    EXPECT_FALSE(Has(html, "\r\n"));
}

TEST_F(StockReportsTest, TheMailedStockStatusEscapesEveryNameInItsHtml) {
    SetList(CatList, {{1, "Kaffe <&>"}, {2, "Te"}});
    CProduct tea = Stored("B200");
    SetFieldText(tea.Description, "Salt & Peber");
    ASSERT_TRUE(tea.Update());
    // Both forms come from one call: the plain body keeps the names as stored, and only the HTML
    // turns &, < and > into entities.
    std::string header, body, title, html;
    BuildStockStatus(header, body, title, html);
    EXPECT_TRUE(Has(body, "B200\tSalt & Peber\t")) << "the plain text keeps the name";
    EXPECT_TRUE(Has(html, "<td>Salt &amp; Peber</td>")) << html;
    EXPECT_TRUE(Has(html, "<td>Kaffe &lt;&amp;&gt;</td>")) << html;
    EXPECT_FALSE(Has(html, "Salt & Peber"));
    EXPECT_EQ(header, "\tBeskrivelse\tLager\tOrder Point\tShort\r\n");
    EXPECT_TRUE(title.starts_with("Inventory Stock Status\r\n"));
}

TEST_F(StockReportsTest, TheReportsGoToTheLargeReportWindow) {
    // The window function is replaced first, so the reports land in Shown in the order they are
    // run and no window opens.
    CReportsSeen::Install();
    ReportValuationBySupplier();
    ReportStockStatus();
    CUiDriver driver;
    // The range dialog opens inside ReportShortage, so its answer is set up before the call.
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    ReportShortage();
    ASSERT_EQ(CReportsSeen::Shown.size(), 2u) << "a cancelled range shows nothing";
    EXPECT_EQ(CReportsSeen::Shown[0].Slot, 0x0b);
    EXPECT_EQ(CReportsSeen::Shown[1].Slot, 0x0d);
    // The length is given because the text begins with a zero byte, which would otherwise make it
    // empty.
    EXPECT_EQ(std::string(CReportsSeen::Shown[1].Aligns, CReportsSeen::Shown[1].Aligns + 3), std::string("\0\2\2", 3))
        << "the large window aligns the first column left and the rest right";
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
        d.SetDate(IDC_SR_FIRST_DAY, CDateTime::FromParts(2026, 3, 1));
        d.SetDate(IDC_SR_LAST_DAY, CDateTime::FromParts(2026, 3, 31));
        d.Click(IDOK);
    });
    ReportShortage();
    ASSERT_EQ(CReportsSeen::Shown.size(), 3u);
    EXPECT_EQ(CReportsSeen::Shown[2].Slot, 0x0c);
    // No shortage files have been written in this test, so a confirmed range still gives a report,
    // with only its total.
    EXPECT_EQ(CReportsSeen::Shown[2].Body, "\r\nTotal: 0.00\r\n");
}

TEST_F(StockReportsTest, TheShortageReportListsTheFilesOfTheRangeOldestFirst) {
    const std::string folder = ShortageFolder();
    // The files are written out of order, and the report must sort them by the time in their
    // names. Of the six, the ones of 28 February and 1 April fall outside the range.
    WriteText(folder + "2026-03-14 PM 02-05-09.txt", "B200\tTea\t5.00\t1.00\r\nA100\tCoffee\t2.00\t2.50\r\n");
    WriteText(folder + "2026-03-14 AM 11-00-00.txt", "C1\tEarlier\t1.00\t1.00\r\n");
    // The end of the range is inclusive: this file bears its very last second, and the number in
    // brackets does not keep it from being dated.
    WriteText(folder + "2026-03-31 PM 11-59-59 (2).txt", "C2\tLast second\t1.00\t3.00\r\n");
    WriteText(folder + "2026-04-01 AM 12-00-00.txt", "C3\tToo late\t1.00\t9.00\r\n");
    WriteText(folder + "2026-02-28 PM 11-59-59.txt", "C4\tToo early\t1.00\t9.00\r\n");
    WriteText(folder + "2026-03-20 AM 09-00-00.txt", "C5\tShort\r\nC6\tNext\t1.00\t0.50\r\n");
    // A folder with a fitting name inside the range must not be taken for a shortage file; the
    // body below has no entry for 15 March.
    ASSERT_TRUE(CreateFolder(folder + "2026-03-15 AM 01-00-00.txt"));
    CReportFields report;
    BuildShortageReport(CDateTime::FromParts(2026, 3, 1), CDateTime::FromParts(2026, 3, 31, 23, 59, 59), report);
    EXPECT_EQ(report.Title, "Inventory Shortage\r\n" + FormatDateTime(CDateTime::Now(), 2) + "\r\n\r\n");
    EXPECT_EQ(report.Header, "Vare#\tBeskrivelse\tLager\tIndk.Pris\r\n");
    EXPECT_EQ(report.Slot, 0x0c);
    // The last column is quantity times the unit cost in the file, so A100 shows 2 x 2.50 = 5.00.
    // The total is 1.00 + 5.00 + 5.00 + 0.50 + 3.00 = 14.50; the short C5 line is listed but adds
    // nothing.
    EXPECT_EQ(report.Body,
              "14/03/2026 11:00 AM\t\t\t\r\n"
              "C1\tEarlier\t1.00\t1.00\r\n"
              "14/03/2026 02:05 PM\t\t\t\r\n"
              "B200\tTea\t5.00\t5.00\r\n"
              "A100\tCoffee\t2.00\t5.00\r\n"
              "20/03/2026 09:00 AM\t\t\t\r\n"
              "C5\tShort\t\r\n"   // a line of fewer fields ends its row all the same
              "C6\tNext\t1.00\t0.50\r\n"
              "31/03/2026 11:59 PM\t\t\t\r\n"
              "C2\tLast second\t1.00\t3.00\r\n"
              "\r\nTotal: 14.50\r\n");
}

TEST_F(StockReportsTest, AShortageFileIsDatedByItsNameElseByTheFileSystem) {
    const std::string folder = ShortageFolder();
    struct Case {
        const char* name;
        CDateTime expected;  // invalid: the file system's time
    };
    // The hour is on a 12-hour clock: PM 02 is 14, AM 12 is 0 and PM 12 stays 12. An hour of 13, a
    // 30 February or empty brackets make the whole name unusable, and the file system's time is
    // taken instead.
    const Case cases[] = {
        {"2009-11-03 PM 02-05-09.txt", CDateTime::FromParts(2009, 11, 3, 14, 5, 9)},
        {"2009-11-03 AM 12-05-09.txt", CDateTime::FromParts(2009, 11, 3, 0, 5, 9)},
        {"2009-11-03 PM 12-05-09 (12).txt", CDateTime::FromParts(2009, 11, 3, 12, 5, 9)},
        {"2009-11-03 PM 13-05-09.txt", CDateTime::Invalid()},
        {"2009-02-30 PM 01-05-09.txt", CDateTime::Invalid()},
        {"2009-11-03 PM 02-05-09 ().txt", CDateTime::Invalid()},
        {"losses.txt", CDateTime::Invalid()},
    };
    // The files are written just after this moment, so their file system time lies close to it.
    const CDateTime now = CDateTime::Now();
    for (const Case& c : cases) {
        WriteText(folder + c.name, "");
        const CDateTime t = ShortageFileTime(folder, c.name);
        ASSERT_TRUE(t.IsValid()) << c.name;
        if (c.expected.IsValid()) EXPECT_DOUBLE_EQ(t.Value, c.expected.Value) << c.name;
        else EXPECT_NEAR(t.Value, now.Value, 5.0 / 86400) << c.name;
    }
}
